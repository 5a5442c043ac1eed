#include "platform/saver_teardown.h"

#include "platform/gl_window.h"
#include "platform/host_state.h"

void ReleaseRenderContext(WindowHandle window) {
    DeviceContext dc = AcquireWindowDc(window);
    MakeRenderContextCurrent(dc, nullptr);
    if (renderContext != nullptr) {
        DeleteRenderContext(renderContext);
        renderContext = nullptr;
    }
    ReleaseWindowDc(window, dc);
}
