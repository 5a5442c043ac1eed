#include "platform/gl_window.h"

#include "linux_host/gl_window_linux.h"

bool eglWindowSystem = false;

namespace {

void (*beforePresent)(int width, int height) = nullptr;

} // namespace

void SetBeforePresent(void (*hook)(int width, int height)) {
    beforePresent = hook;
}

void RunBeforePresent(int width, int height) {
    if (beforePresent != nullptr) {
        beforePresent(width, height);
    }
}

DeviceContext AcquireWindowDc(WindowHandle window) {
    return eglWindowSystem ? egl::AcquireWindowDc(window) : glx::AcquireWindowDc(window);
}

void ReleaseWindowDc(WindowHandle window, DeviceContext dc) {
    eglWindowSystem ? egl::ReleaseWindowDc(window, dc) : glx::ReleaseWindowDc(window, dc);
}

void ReadClientSize(WindowHandle window, int* width, int* height) {
    eglWindowSystem ? egl::ReadClientSize(window, width, height)
                    : glx::ReadClientSize(window, width, height);
}

bool SetupPixelFormat(DeviceContext dc) {
    return eglWindowSystem ? egl::SetupPixelFormat(dc) : glx::SetupPixelFormat(dc);
}

RenderContext CreateRenderContext(DeviceContext dc) {
    return eglWindowSystem ? egl::CreateRenderContext(dc) : glx::CreateRenderContext(dc);
}

bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context) {
    return eglWindowSystem ? egl::MakeRenderContextCurrent(dc, context)
                           : glx::MakeRenderContextCurrent(dc, context);
}

void DeleteRenderContext(RenderContext context) {
    eglWindowSystem ? egl::DeleteRenderContext(context) : glx::DeleteRenderContext(context);
}

void PresentFrame(DeviceContext dc) {
    eglWindowSystem ? egl::PresentFrame(dc) : glx::PresentFrame(dc);
}
