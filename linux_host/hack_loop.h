#pragma once

#include <cstdint>

// What the window system reports between two frames.
struct WindowEvents {
    bool end = false;     // closed, a closing key, or the window destroyed
    bool resized = false; // the target's size changed
};

// The loop's view of the window system, so that each of the hack's hosts brings its own.
struct HackWindowOps {
    // Handles every event already queued, without waiting.
    WindowEvents (*takeEvents)(void* context);
    // Sleeps until an event arrives, wakeFd becomes readable, or milliseconds pass.
    void (*wait)(void* context, int wakeFd, int milliseconds);
    void (*readSize)(void* context, int* width, int* height);
    void* context;
};

// The hack's frame loop: the saver's pacing (a frame once intervalMs have passed, at least
// 34 ms; frameDelta 0.034 to 0.1 s), sleeping in between until an event or the next frame
// is due. A resize moves the letterbox. Returns when the window ends or stopFd (a pipe the
// signal handler writes to) becomes readable.
void RunHackLoop(const HackWindowOps& ops, int intervalMs, int stopFd);

// Milliseconds to sleep from `now` until the frame after the one at `last` is due.
int MsUntilNextFrame(uint32_t last, uint32_t now, int intervalMs);

// Whether a frame is due intervalMs after `last`; *step as FrameDue gives it.
bool HackFrameDue(uint32_t last, uint32_t now, int intervalMs, float* step);
