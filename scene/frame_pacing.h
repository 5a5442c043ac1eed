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
