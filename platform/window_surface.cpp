// The surface over the Linux hosts' window-system operations.
#include "platform/window_surface.h"

#include "platform/gl_window.h"

void WindowSurface::BeginFrame() {
    dc = AcquireWindowDc(window);
}

bool WindowSurface::MakeCurrent() {
    if (renderContext != nullptr) {
        return MakeRenderContextCurrent(dc, renderContext);
    }
    if (!SetupPixelFormat(dc)) {
        return false;
    }
    RenderContext context = CreateRenderContext(dc);
    if (context == nullptr) {
        return false;
    }
    if (!MakeRenderContextCurrent(dc, context)) {
        DeleteRenderContext(context);
        return false;
    }
    renderContext = context;
    return true;
}

void WindowSurface::Present() {
    PresentFrame(dc);
}

void WindowSurface::EndFrame() {
    ReleaseWindowDc(window, dc);
    dc = nullptr;
}

void WindowSurface::SizeInPixels(int* width, int* height) {
    ReadClientSize(window, width, height);
}

void WindowSurface::Release() {
    DeviceContext releaseDc = AcquireWindowDc(window);
    MakeRenderContextCurrent(releaseDc, nullptr);
    if (renderContext != nullptr) {
        DeleteRenderContext(renderContext);
        renderContext = nullptr;
    }
    ReleaseWindowDc(window, releaseDc);
}
