#pragma once

#include <cstdint>

// A surface's buffer in pixels for its size in the compositor's logical units: at an
// integer output scale, or at a fractional one given in 120ths (0 when the compositor
// sends none), which then wins.
struct BufferSize {
    int32_t width;
    int32_t height;
};
BufferSize ComputeBufferSize(int32_t logicalWidth, int32_t logicalHeight, int32_t scale,
                             int32_t scale120);

// A pointer that moved more than this many logical pixels from where it was first seen
// ends the saver; smaller twitches (a desk knocked) do not.
constexpr int32_t PointerSlackPixels = 4;
bool PointerMovedAway(double firstX, double firstY, double x, double y);
