#include "linux_host/hack_loop.h"

#include "gfx/gl.h"
#include "linux_host/x_window.h"
#include "platform/frame_pacing.h"
#include "platform/host_state.h"
#include "platform/tick_counter.h"
#include "scene/letterbox.h"
#include "scene/scene.h"

int MsUntilNextFrame(uint32_t last, uint32_t now) {
    int32_t elapsed = static_cast<int32_t>(now - last);
    int32_t wait = FrameGateMs + 1 - elapsed;
    return wait < 1 ? 1 : wait;
}

void RunHackLoop(XTarget* target, const volatile std::sig_atomic_t* stop) {
    uint32_t last = ReadTickCount();
    bool resized = false;
    while (!*stop) {
        WindowEvents events = TakeWindowEvents(target);
        if (events.end) {
            return;
        }
        resized = resized || events.resized;
        uint32_t now = ReadTickCount();
        float step = 0.0f;
        if (!FrameDue(last, now, &step)) {
            WaitForWindowEvents(target, MsUntilNextFrame(last, now));
            continue;
        }
        // The scene sets its viewport once; a new size only moves the letterbox.
        if (resized && renderContext != nullptr) {
            int width = 0;
            int height = 0;
            ReadTargetSize(target, &width, &height);
            Viewport v = ComputeLetterbox(width, height);
            glViewport(v.x, v.y, v.width, v.height);
            resized = false;
        }
        frameDelta = step;
        last = now;
        DrawFrame();
    }
}
