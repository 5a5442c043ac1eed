#include "linux_host/hack_loop.h"

#include <poll.h>

#include "linux_host/hack_scene.h"
#include "platform/frame_pacing.h"
#include "platform/tick_counter.h"
#include "platform/window_surface.h"
#include "scene/scene.h"

int MsUntilNextFrame(uint32_t last, uint32_t now, int intervalMs) {
    int32_t elapsed = static_cast<int32_t>(now - last);
    int32_t wait = intervalMs - elapsed;
    return wait < 1 ? 1 : wait;
}

bool HackFrameDue(uint32_t last, uint32_t now, int intervalMs, float* step) {
    int32_t elapsed = static_cast<int32_t>(now - last);
    return elapsed >= intervalMs && FrameDue(last, now, step);
}

namespace {

bool Readable(int fd) {
    if (fd < 0) {
        return false;
    }
    pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

} // namespace

void RunHackLoop(const HackWindowOps& ops, int intervalMs, int stopFd) {
    uint32_t last = ReadTickCount();
    bool resized = false;
    while (!Readable(stopFd)) {
        WindowEvents events = ops.takeEvents(ops.context);
        if (events.end) {
            return;
        }
        resized = resized || events.resized;
        uint32_t now = ReadTickCount();
        float step = 0.0f;
        if (!HackFrameDue(last, now, intervalMs, &step)) {
            ops.wait(ops.context, stopFd, MsUntilNextFrame(last, now, intervalMs));
            continue;
        }
        // The scene sets its viewport once; a new size only moves the letterbox.
        if (resized && HackSurface().HasContext()) {
            int width = 0;
            int height = 0;
            ops.readSize(ops.context, &width, &height);
            HackScene().Reshape(width, height);
            resized = false;
        }
        frameDelta = step;
        last = now;
        HackScene().DrawFrame(frameDelta);
    }
}
