#include "hosts/wayland/surface_size.h"

#include <cmath>

BufferSize ComputeBufferSize(int32_t logicalWidth, int32_t logicalHeight, int32_t scale,
                             int32_t scale120) {
    if (logicalWidth <= 0 || logicalHeight <= 0) {
        return {0, 0};
    }
    if (scale120 > 0) {
        // Rounded half away from zero, as the compositor sizes the area the buffer fills.
        auto scaled = [scale120](int32_t v) {
            return static_cast<int32_t>((static_cast<int64_t>(v) * scale120 + 60) / 120);
        };
        return {scaled(logicalWidth), scaled(logicalHeight)};
    }
    int32_t s = scale < 1 ? 1 : scale;
    return {logicalWidth * s, logicalHeight * s};
}

bool PointerMovedAway(double firstX, double firstY, double x, double y) {
    double dx = x - firstX;
    double dy = y - firstY;
    return dx * dx + dy * dy > PointerSlackPixels * PointerSlackPixels;
}
