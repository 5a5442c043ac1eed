#include "platform/gl_window.h"
#include "platform/offscreen_window.h"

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
} // namespace

DeviceContext AcquireWindowDc(WindowHandle window) {
    if (window == nullptr) {
        return nullptr;
    }
    AsWindow(window)->dcAcquired++;
    return window;
}

void ReleaseWindowDc(WindowHandle window, DeviceContext) {
    if (window != nullptr) {
        AsWindow(window)->dcReleased++;
    }
}

void ReadClientSize(WindowHandle window, int* width, int* height) {
    *width = window ? AsWindow(window)->width : 0;
    *height = window ? AsWindow(window)->height : 0;
}

bool SetupPixelFormat(DeviceContext dc) {
    if (dc == nullptr) {
        return false;
    }
    AsWindow(dc)->pixelFormatRequests++;
    return !AsWindow(dc)->refusePixelFormat;
}

RenderContext CreateRenderContext(DeviceContext dc) {
    if (dc == nullptr) {
        return nullptr;
    }
    AsWindow(dc)->contextRequests++;
    if (AsWindow(dc)->refuseContext) {
        return nullptr;
    }
    return OSMesaCreateContextExt(OSMESA_RGBA, 16, 0, 0, nullptr);
}

bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context) {
    if (context == nullptr) {
        return OSMesaMakeCurrent(nullptr, nullptr, GL_UNSIGNED_BYTE, 0, 0) == GL_TRUE;
    }
    OffscreenWindow* w = AsWindow(dc);
    if (w == nullptr || w->refuseCurrent) {
        return false;
    }
    // Like a real window's, an empty client area still takes a context; OSMesa needs at
    // least one pixel to draw into.
    return OSMesaMakeCurrent(static_cast<OSMesaContext>(context), w->backBuffer.data(),
                             GL_UNSIGNED_BYTE, w->width > 0 ? w->width : 1,
                             w->height > 0 ? w->height : 1) == GL_TRUE;
}

void DeleteRenderContext(RenderContext context) {
    if (context != nullptr) {
        OSMesaDestroyContext(static_cast<OSMesaContext>(context));
    }
}

void PresentFrame(DeviceContext dc) {
    glFinish();
    OffscreenWindow* w = AsWindow(dc);
    w->frontBuffer = w->backBuffer;
    w->presentCount++;
}
