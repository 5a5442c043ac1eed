// The scene's window-system operations on Linux: its window is the Surface the run loop
// draws on (GLX on X11, EGL on Wayland), and each operation is that surface's own.
#include "platform/gl_window.h"

#include "seams/surface.h"

namespace {

Surface* AsSurface(void* handle) {
    return static_cast<Surface*>(handle);
}

} // namespace

DeviceContext AcquireWindowDc(WindowHandle window) {
    return window;
}

void ReleaseWindowDc(WindowHandle, DeviceContext) {}

void ReadClientSize(WindowHandle window, int* width, int* height) {
    *width = 0;
    *height = 0;
    if (window != nullptr) {
        AsSurface(window)->SizeInPixels(width, height);
    }
}

bool SetupPixelFormat(DeviceContext dc) {
    return dc != nullptr;
}

// The surface makes its context with its first MakeCurrent; the context's handle is the
// surface that owns it.
RenderContext CreateRenderContext(DeviceContext dc) {
    return dc != nullptr && AsSurface(dc)->MakeCurrent() ? dc : nullptr;
}

bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context) {
    // No context current: the surface's Release does that as it deletes it.
    return context == nullptr || (dc != nullptr && AsSurface(dc)->MakeCurrent());
}

void DeleteRenderContext(RenderContext context) {
    if (context != nullptr) {
        AsSurface(context)->Release();
    }
}

void PresentFrame(DeviceContext dc) {
    if (dc != nullptr) {
        AsSurface(dc)->Present();
    }
}
