#include "hosts/linux/hack_options.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "scene/frame_pacing.h"

const char HackUsage[] =
    "Usage: fernwick [-root | -window | -window-id ID | -overlay | -background]\n"
    "                [-display NAME] [-sound | -no-sound] [-fps] [-delay USECS] [-help]\n"
    "The Fernwick clock with its music, as an XScreenSaver hack. Options take one dash or two.\n"
    "  -root                draw on the root window, or on XSCREENSAVER_WINDOW when set\n"
    "  -window              draw in a 1024x768 window of its own (the default)\n"
    "  -window-id ID        draw into the window ID (decimal or 0x hex); wins over -root\n"
    "  -overlay             on Wayland: over every output until input comes\n"
    "  -background          on Wayland: the background of every output, no music\n"
    "  -display NAME        the X display to use (default $DISPLAY)\n"
    "  -sound               music with -background\n"
    "  -no-sound            no music\n"
    "  -fps                 show the frame rate and CPU load in a corner\n"
    "  -delay USECS         pause between frames, at least 34000 (the default)\n"
    "  -install, -visual NAME\n"
    "                       accepted for XScreenSaver's sake; no effect\n"
    "  -help, -h            this text\n"
    "Without -root, -window-id or a Wayland option it opens a window of its own (on Wayland\n"
    "when WAYLAND_DISPLAY is set and DISPLAY is not); Escape, q or closing it ends it.\n";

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

namespace {

constexpr long MaxDelayUs = 10000000;

// "--name" and "-name" alike; anything else is not an option name.
std::string OptionName(const char* arg) {
    if (arg[0] != '-') {
        return "";
    }
    return arg[1] == '-' ? arg + 2 : arg + 1;
}

bool ParseDelay(const char* text, int* delayUs) {
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || value > MaxDelayUs) {
        return false;
    }
    *delayUs = static_cast<int>(value);
    return true;
}

} // namespace

HackOptions ParseHackOptions(int argc, const char* const* argv, const char* screensaverWindow) {
    HackOptions o;
    bool root = false;
    bool windowId = false;
    bool soundGiven = false;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        const std::string name = OptionName(argv[i]);
        // The options that take a value.
        if (name == "window-id" || name == "display" || name == "delay" || name == "visual") {
            if (i + 1 >= argc) {
                o.error = "fernwick: " + a + " needs " +
                          (name == "window-id" ? "a window id"
                           : name == "delay"   ? "microseconds"
                                               : "a value");
                return o;
            }
            const char* value = argv[++i];
            if (name == "window-id") {
                if (!ParseWindowId(value, &o.windowId)) {
                    o.error = std::string("fernwick: '") + value + "' is not a window id";
                    return o;
                }
                windowId = true;
            } else if (name == "display") {
                o.display = value;
            } else if (name == "delay") {
                if (!ParseDelay(value, &o.delayUs)) {
                    o.error = std::string("fernwick: '") + value +
                              "' is not a delay in microseconds (0 to 10000000)";
                    return o;
                }
            }
            continue;
        }
        if (name == "root") {
            root = true;
        } else if (name == "window") {
            root = false;
        } else if (name == "no-sound") {
            o.sound = false;
            soundGiven = true;
        } else if (name == "sound") {
            o.sound = true;
            soundGiven = true;
        } else if (name == "overlay" || name == "background") {
            const WaylandLayer layer =
                name == "overlay" ? WaylandLayer::Overlay : WaylandLayer::Background;
            if (o.layer != WaylandLayer::Off && o.layer != layer) {
                o.error = "fernwick: --overlay and --background exclude each other";
                return o;
            }
            o.layer = layer;
        } else if (name == "fps") {
            o.fps = true;
        } else if (name == "install") {
            // A colormap of its own: TrueColor visuals need none.
        } else if (name == "help" || a == "-h") {
            o.help = true;
        } else {
            o.error = "fernwick: unknown option '" + a + "' (see --help)";
            o.usage = true;
            return o;
        }
    }
    if (o.layer != WaylandLayer::Off && (root || windowId)) {
        o.error = std::string("fernwick: ") +
                  (o.layer == WaylandLayer::Overlay ? "--overlay" : "--background") + " excludes " +
                  (windowId ? "--window-id" : "--root");
        return o;
    }
    if (o.layer == WaylandLayer::Background && !soundGiven) {
        o.sound = false;
    }
    if (windowId) {
        o.target = DrawTarget::WindowId;
    } else if (root) {
        o.target = DrawTarget::Root;
        uint64_t id = 0;
        if (screensaverWindow != nullptr && ParseWindowId(screensaverWindow, &id)) {
            o.target = DrawTarget::WindowId;
            o.windowId = id;
        }
    }
    return o;
}

int FrameIntervalMs(const HackOptions& options) {
    const int pace = FrameGateMs + 1;
    const int delayMs = options.delayUs > 0 ? (options.delayUs + 500) / 1000 : 0;
    return delayMs > pace ? delayMs : pace;
}
