#pragma once

#include <cstdint>
#include <string>

// Where the hack draws.
enum class DrawTarget { OwnWindow, Root, WindowId };

// On a Wayland compositor: over every output, or as their background.
enum class WaylandLayer { None, Overlay, Background };

struct HackOptions {
    DrawTarget target = DrawTarget::OwnWindow;
    uint64_t windowId = 0; // for DrawTarget::WindowId
    WaylandLayer layer = WaylandLayer::None;
    bool sound = true;
    bool help = false;
    std::string error; // one line for stderr when the command line is refused
};

// Reads the command line. XScreenSaver hands a hack its window in XSCREENSAVER_WINDOW
// (screensaverWindow, null when unset): with --root that window is the target.
HackOptions ParseHackOptions(int argc, const char* const* argv, const char* screensaverWindow);

// A window id as decimal or 0x hex; false for anything else, zero included.
bool ParseWindowId(const char* text, uint64_t* id);

extern const char HackUsage[];
