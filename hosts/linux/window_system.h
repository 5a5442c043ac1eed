#pragma once

#include <signal.h>

#include <string>
#include <vector>

#include "hosts/linux/hack_options.h"
#include "seams/surface.h"

// Where a window system stands after taking what its display said.
enum class WindowState {
    Running,
    Ended,  // closed, a closing key or input, the window destroyed
    Failed, // one line already said on stderr
};

// One window system's functions for the hack's run loop (run_loop.h), X11's or Wayland's,
// chosen once at start. Each keeps its own state: there is one display per process.
struct WindowSystem {
    // Connects and opens what the options ask for; false after one line on stderr.
    bool (*open)(const HackOptions& options);
    // The display's name, which scopes the music lock.
    std::string (*displayName)();
    // Takes what the display said: input, windows and outputs come and go, new sizes.
    WindowState (*update)();
    // Sleeps until the display has news, an ending signal comes (unblocked only here, by
    // waitMask), or milliseconds pass (negative: no limit). False when the connection is
    // lost, after one line on stderr.
    bool (*wait)(int milliseconds, const sigset_t* waitMask);
    // The surfaces that want a frame now, in drawing order: a window, or each output whose
    // compositor asked for one.
    void (*readySurfaces)(std::vector<Surface*>* out);
    // A frame is about to be drawn on the surface (Wayland asks for the next frame
    // callback with it).
    void (*frameStarting)(Surface* surface);
    // The scene's first picture is shown.
    void (*firstShown)();
    // Drops every window and closes the display.
    void (*close)();
};

const WindowSystem& X11WindowSystem();
const WindowSystem& WaylandWindowSystem();

// Called by a window system as it destroys a surface the scene may have been drawn on.
void ForgetDrawnSurface(Surface* surface);
