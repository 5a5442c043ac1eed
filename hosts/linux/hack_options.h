#pragma once

#include <cstdint>
#include <string>

// Where the hack draws.
enum class DrawTarget { OwnWindow, Root, WindowId };

// On a Wayland compositor: over every output, or as their background.
enum class WaylandLayer { Off, Overlay, Background };

struct HackOptions {
    DrawTarget target = DrawTarget::OwnWindow;
    uint64_t windowId = 0; // for DrawTarget::WindowId
    std::string display;   // -display NAME; empty: $DISPLAY
    WaylandLayer layer = WaylandLayer::Off;
    bool sound = true;
    bool fps = false; // the frame rate and CPU load in a corner
    int delayUs = -1; // -delay: the pause between frames; -1: the saver's own pace
    bool help = false;
    std::string error;  // one line for stderr when the command line is refused
    bool usage = false; // the usage follows that line (an unknown option)
};

// Reads the command line as XScreenSaver's hacks do: every option with one dash or two,
// -window-id winning over -root and -window. XScreenSaver hands a hack its window in
// XSCREENSAVER_WINDOW (screensaverWindow, null when unset): with -root that window is the
// target; a value that is no window id is ignored, leaving the root.
HackOptions ParseHackOptions(int argc, const char* const* argv, const char* screensaverWindow);

// A window id as decimal or 0x hex; false for anything else, zero included.
bool ParseWindowId(const char* text, uint64_t* id);

// Milliseconds between frames: the saver's pace (a frame once more than 33 ms have passed),
// or -delay's pause when that is longer.
int FrameIntervalMs(const HackOptions& options);

extern const char HackUsage[];
