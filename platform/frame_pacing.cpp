#include "platform/frame_pacing.h"

#include "platform/tick_counter.h"

bool FrameDue(uint32_t last, uint32_t now, float* step) {
    int32_t elapsed = static_cast<int32_t>(now - last);
    if (elapsed <= FrameGateMs) {
        return false;
    }
    int32_t clamped = elapsed < MaxFrameStepMs ? elapsed : MaxFrameStepMs;
    *step = static_cast<float>(clamped / 1000.0);
    return true;
}

void RunFrameLoop(const FrameLoopOps& ops) {
    uint32_t last = ReadTickCount();
    bool ending = false;
    while (!ending) {
        ending = ops.takeMessage(ops.context);
        float step = 0.0f;
        if (!ending && !ops.windowDestroyed(ops.context) &&
            FrameDue(last, ReadTickCount(), &step)) {
            last = ReadTickCount();
            ops.drawFrame(ops.context, step);
        }
    }
}
