#include "hosts/offscreen/offscreen_window.h"
#include "gl/window_surface.h"

#include <cstddef>

#include <GL/osmesa.h>

OffscreenWindow::OffscreenWindow(int clientWidth, int clientHeight)
    : width(clientWidth), height(clientHeight),
      backBuffer(static_cast<size_t>(clientWidth > 0 ? clientWidth : 1) *
                     (clientHeight > 0 ? clientHeight : 1) * 4,
                 0),
      frontBuffer(backBuffer.size(), 0) {}

const uint8_t* OffscreenWindow::PresentedPixel(int x, int y) const {
    return &frontBuffer[(static_cast<size_t>(y) * width + x) * 4];
}

namespace {

OffscreenWindow* AsWindow(void* handle) {
    return static_cast<OffscreenWindow*>(handle);
}

bool MakeContextCurrent(OffscreenWindow* w, OSMesaContext context) {
    if (w == nullptr || w->refuseCurrent) {
        return false;
    }
    // Like a real window's, an empty client area still takes a context; OSMesa needs at
    // least one pixel to draw into.
    return OSMesaMakeCurrent(context, w->backBuffer.data(), GL_UNSIGNED_BYTE,
                             w->width > 0 ? w->width : 1, w->height > 0 ? w->height : 1) == GL_TRUE;
}

} // namespace

void WindowSurface::BeginFrame() {
    dc = window;
    if (window != nullptr) {
        AsWindow(window)->dcAcquired++;
    }
}

bool WindowSurface::MakeCurrent() {
    OffscreenWindow* w = AsWindow(dc);
    if (renderContext != nullptr) {
        return MakeContextCurrent(w, static_cast<OSMesaContext>(renderContext));
    }
    if (w == nullptr) {
        return false;
    }
    w->pixelFormatRequests++;
    if (w->refusePixelFormat) {
        return false;
    }
    w->contextRequests++;
    if (w->refuseContext) {
        return false;
    }
    OSMesaContext context = OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
    if (context == nullptr) {
        return false;
    }
    if (!MakeContextCurrent(w, context)) {
        OSMesaDestroyContext(context);
        return false;
    }
    renderContext = context;
    return true;
}

void WindowSurface::Present() {
    glFinish();
    OffscreenWindow* w = AsWindow(dc);
    w->frontBuffer = w->backBuffer;
    w->presentCount++;
}

void WindowSurface::EndFrame() {
    if (window != nullptr) {
        AsWindow(window)->dcReleased++;
    }
    dc = nullptr;
}

void WindowSurface::SizeInPixels(int* width, int* height) {
    *width = window ? AsWindow(window)->width : 0;
    *height = window ? AsWindow(window)->height : 0;
}

void WindowSurface::Release() {
    BeginFrame();
    OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0);
    if (renderContext != nullptr) {
        OSMesaDestroyContext(static_cast<OSMesaContext>(renderContext));
        renderContext = nullptr;
    }
    EndFrame();
}
