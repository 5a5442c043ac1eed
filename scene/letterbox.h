#pragma once

#include <cstdint>

struct Viewport {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
};

// The largest centred 4:3 rectangle of a client area. Offsets and sizes are truncated, so
// the far bar may be up to two pixels wider than the near one.
Viewport ComputeLetterbox(int32_t clientWidth, int32_t clientHeight);
