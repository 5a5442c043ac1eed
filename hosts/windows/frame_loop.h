#pragma once

#include "scene/frame_pacing.h"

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
