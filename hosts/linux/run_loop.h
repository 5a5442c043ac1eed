#pragma once

#include <csignal>
#include <cstdint>

#include "hosts/linux/window_system.h"

struct HackRun {
    int intervalMs = 34;                              // the pause between frames (FrameIntervalMs)
    bool fps = false;                                 // the -fps overlay over every frame
    const volatile std::sig_atomic_t* stop = nullptr; // set by an ending signal
    const sigset_t* waitMask = nullptr;               // the mask that lets it in while waiting
};

// The hack's one frame loop, on an open window system: the saver's pacing (a frame once
// intervalMs have passed, at least 34 ms; steps of 0.034 to 0.1 s), sleeping in between
// until the display has news or the next frame is due. Each frame draws the one scene on
// every surface that wants one, the step given to the first only. With no surface wanting
// frames for a while the music lets go of the sound device, and takes it again when one
// does. Ends with an ending signal, the window system's end or its failure; then the one
// teardown: the scene and its context, the music, then the window system. Returns the exit
// status.
int RunHackLoop(const WindowSystem& windows, const HackRun& run);

// The window went away under a frame: GL can neither go on nor be torn down there, so the
// music stops and the process ends at once with `status`.
[[noreturn]] void EndHackAtOnce(int status);

// Milliseconds to sleep from `now` until the frame after the one at `last` is due.
int MsUntilNextFrame(uint32_t last, uint32_t now, int intervalMs);

// Whether a frame is due intervalMs after `last`; *step as FrameDue gives it.
bool HackFrameDue(uint32_t last, uint32_t now, int intervalMs, float* step);
