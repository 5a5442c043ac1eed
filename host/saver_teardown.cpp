#include "host/saver_teardown.h"

#include "host/gl_window.h"
#include "host/host_state.h"

void ReleaseRenderContext(WindowHandle window) {
    DeviceContext dc = AcquireWindowDc(window);
    MakeRenderContextCurrent(dc, nullptr);
    if (renderContext != nullptr) {
        DeleteRenderContext(renderContext);
        renderContext = nullptr;
    }
    ReleaseWindowDc(window, dc);
}
