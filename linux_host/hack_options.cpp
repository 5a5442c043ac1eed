#include "linux_host/hack_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

const char HackUsage[] =
    "Usage: fernwick [--root | --window-id ID | --overlay | --background]\n"
    "                [--sound | --no-sound] [--help]\n"
    "The Fernwick clock with its music, as an XScreenSaver hack.\n"
    "  --root, -root            draw on the root window, or on XSCREENSAVER_WINDOW when set\n"
    "  --window-id, -window-id ID\n"
    "                           draw into the window ID (decimal or 0x hex)\n"
    "  --overlay, -overlay      on Wayland: over every output until input comes\n"
    "  --background, -background\n"
    "                           on Wayland: the background of every output, no music\n"
    "  --sound, -sound          music with --background\n"
    "  --no-sound, -no-sound    no music\n"
    "  --help, -help, -h        this text\n"
    "Without --root, --window-id or a Wayland option it opens a 1024x768 window of\n"
    "its own (on Wayland when WAYLAND_DISPLAY is set and DISPLAY is not);\n"
    "Escape, q or closing the window ends it.\n";

bool ParseWindowId(const char* text, uint64_t* id) {
    if (text == nullptr || *text == '\0' || *text == '-' || *text == '+') {
        return false;
    }
    bool hex = text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* digits = hex ? text + 2 : text;
    if (*digits == '\0' || std::strchr(" \t", *digits) != nullptr) {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    unsigned long long value = std::strtoull(digits, &end, hex ? 16 : 10);
    // X resource ids have 29 bits.
    if (errno != 0 || *end != '\0' || value == 0 || value > 0x1fffffffull) {
        return false;
    }
    *id = value;
    return true;
}

HackOptions ParseHackOptions(int argc, const char* const* argv, const char* screensaverWindow) {
    HackOptions o;
    bool root = false;
    bool windowId = false;
    bool soundGiven = false;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        if (a == "--root" || a == "-root") {
            root = true;
        } else if (a == "--no-sound" || a == "-no-sound") {
            o.sound = false;
            soundGiven = true;
        } else if (a == "--sound" || a == "-sound") {
            o.sound = true;
            soundGiven = true;
        } else if (a == "--overlay" || a == "-overlay" || a == "--background" ||
                   a == "-background") {
            WaylandLayer layer = a.find("overlay") != std::string::npos ? WaylandLayer::Overlay
                                                                        : WaylandLayer::Background;
            if (o.layer != WaylandLayer::None && o.layer != layer) {
                o.error = "fernwick: --overlay and --background exclude each other";
                return o;
            }
            o.layer = layer;
        } else if (a == "--help" || a == "-help" || a == "-h") {
            o.help = true;
        } else if (a == "--window-id" || a == "-window-id") {
            if (i + 1 >= argc) {
                o.error = "fernwick: " + a + " needs a window id";
                return o;
            }
            if (!ParseWindowId(argv[i + 1], &o.windowId)) {
                o.error = std::string("fernwick: '") + argv[i + 1] + "' is not a window id";
                return o;
            }
            windowId = true;
            i++;
        } else {
            o.error = "fernwick: unknown option '" + a + "' (see --help)";
            return o;
        }
    }
    if (root && windowId) {
        o.error = "fernwick: --root and --window-id exclude each other";
        return o;
    }
    if (o.layer != WaylandLayer::None && (root || windowId)) {
        o.error = std::string("fernwick: ") +
                  (o.layer == WaylandLayer::Overlay ? "--overlay" : "--background") + " excludes " +
                  (root ? "--root" : "--window-id");
        return o;
    }
    if (o.layer == WaylandLayer::Background && !soundGiven) {
        o.sound = false;
    }
    if (windowId) {
        o.target = DrawTarget::WindowId;
    } else if (root) {
        o.target = DrawTarget::Root;
        if (screensaverWindow != nullptr && *screensaverWindow != '\0') {
            if (!ParseWindowId(screensaverWindow, &o.windowId)) {
                o.error = std::string("fernwick: XSCREENSAVER_WINDOW '") + screensaverWindow +
                          "' is not a window id";
                return o;
            }
            o.target = DrawTarget::WindowId;
        }
    }
    return o;
}
