#include "hosts/windows/frame_loop.h"

#include "seams/tick_counter.h"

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
