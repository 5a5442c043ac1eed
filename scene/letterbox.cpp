#include "scene/letterbox.h"

Viewport ComputeLetterbox(int32_t clientWidth, int32_t clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) {
        return Viewport{0, 0, 0, 0}; // nothing to show; avoids dividing by zero
    }
    const float r = 4.0f / 3.0f;
    float aspect = static_cast<float>(clientWidth) / static_cast<float>(clientHeight);
    if (aspect == r) {
        return Viewport{0, 0, clientWidth, clientHeight};
    }
    if (aspect > r) {
        float fitWidth = static_cast<float>(clientHeight) * r;
        auto x = static_cast<int32_t>((static_cast<float>(clientWidth) - fitWidth) * 0.5f);
        return Viewport{x, 0, static_cast<int32_t>(fitWidth), clientHeight};
    }
    float fitHeight = static_cast<float>(clientWidth) / r;
    auto y = static_cast<int32_t>((static_cast<float>(clientHeight) - fitHeight) * 0.5f);
    return Viewport{0, y, clientWidth, static_cast<int32_t>(fitHeight)};
}
