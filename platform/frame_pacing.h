#pragma once

#include <cstdint>

// A frame is due when more than this many milliseconds have passed since the last one.
constexpr int32_t FrameGateMs = 33;
// The time step handed to the scene never exceeds this, however long a frame took.
constexpr int32_t MaxFrameStepMs = 100;

// Decides from two readings of the 32-bit millisecond counter whether a frame is due.
// The difference wraps, so a counter that rolled over in between still gives the right
// elapsed time. When a frame is due, *step gets the time step in seconds (0.034 to 0.1).
bool FrameDue(uint32_t last, uint32_t now, float* step);

// The operations one pass of the frame loop needs from the platform.
struct FrameLoopOps {
    // Takes at most one message and delivers it; returns true when it was the quit message.
    bool (*takeMessage)(void* context);
    // True once the window's WM_DESTROY has run: no frame may be drawn after that.
    bool (*windowDestroyed)(void* context);
    // One frame, advanced by step seconds.
    void (*drawFrame)(void* context, float step);
    void* context;
};

// Polls messages and the tick counter (ReadTickCount) without sleeping until the quit
// message is taken, handing each frame its time step.
void RunFrameLoop(const FrameLoopOps& ops);
