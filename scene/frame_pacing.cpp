#include "scene/frame_pacing.h"

bool FrameDue(uint32_t last, uint32_t now, float* step) {
    int32_t elapsed = static_cast<int32_t>(now - last);
    if (elapsed <= FrameGateMs) {
        return false;
    }
    int32_t clamped = elapsed < MaxFrameStepMs ? elapsed : MaxFrameStepMs;
    *step = static_cast<float>(clamped / 1000.0);
    return true;
}
