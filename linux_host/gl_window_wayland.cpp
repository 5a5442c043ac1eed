// EGL on Wayland behind the scene's window-system operations: desktop OpenGL, so the
// scene's fixed-function calls run as they do on GLX. The device context is the surface.
#include <EGL/egl.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include "linux_host/egl_surface.h"
#include "linux_host/gl_window_linux.h"
#include "linux_host/wayland_target.h"

namespace {

EGLDisplay eglDisplay = EGL_NO_DISPLAY;
EGLConfig eglConfig = nullptr;
EGLContext sceneContext = EGL_NO_CONTEXT;

WaylandSurface* AsSurface(void* handle) {
    return static_cast<WaylandSurface*>(handle);
}

} // namespace

bool OpenEgl(wl_display* display, std::string* error) {
    eglDisplay = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(display));
    if (eglDisplay == EGL_NO_DISPLAY || !eglInitialize(eglDisplay, nullptr, nullptr)) {
        *error = "fernwick: no EGL on the Wayland display";
        eglDisplay = EGL_NO_DISPLAY;
        return false;
    }
    const EGLint attributes[] = {EGL_SURFACE_TYPE,
                                 EGL_WINDOW_BIT,
                                 EGL_RENDERABLE_TYPE,
                                 EGL_OPENGL_BIT,
                                 EGL_RED_SIZE,
                                 8,
                                 EGL_GREEN_SIZE,
                                 8,
                                 EGL_BLUE_SIZE,
                                 8,
                                 EGL_NONE};
    EGLint count = 0;
    if (!eglBindAPI(EGL_OPENGL_API) ||
        !eglChooseConfig(eglDisplay, attributes, &eglConfig, 1, &count) || count < 1) {
        *error = "fernwick: EGL offers no desktop OpenGL for Wayland windows";
        CloseEgl();
        return false;
    }
    // A context now, as the X11 path probes one: without it nothing would ever be shown.
    EGLContext probe = eglCreateContext(eglDisplay, eglConfig, EGL_NO_CONTEXT, nullptr);
    if (probe == EGL_NO_CONTEXT) {
        *error = "fernwick: EGL gives no OpenGL context on the Wayland display";
        CloseEgl();
        return false;
    }
    eglDestroyContext(eglDisplay, probe);
    return true;
}

void CloseEgl() {
    if (eglDisplay != EGL_NO_DISPLAY) {
        eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglTerminate(eglDisplay);
        eglReleaseThread();
    }
    eglDisplay = EGL_NO_DISPLAY;
    sceneContext = EGL_NO_CONTEXT;
}

void UseEglWindowSystem() {
    eglWindowSystem = true;
}

bool SizeSurfaceEgl(WaylandSurface* s) {
    if (s->eglWindow != nullptr) {
        wl_egl_window_resize(s->eglWindow, s->bufferWidth, s->bufferHeight, 0, 0);
        return true;
    }
    s->eglWindow = wl_egl_window_create(s->surface, s->bufferWidth, s->bufferHeight);
    if (s->eglWindow == nullptr) {
        return false;
    }
    s->eglSurface = eglCreateWindowSurface(
        eglDisplay, eglConfig, reinterpret_cast<EGLNativeWindowType>(s->eglWindow), nullptr);
    if (s->eglSurface == EGL_NO_SURFACE) {
        wl_egl_window_destroy(s->eglWindow);
        s->eglWindow = nullptr;
        return false;
    }
    return true;
}

bool MakeSurfaceCurrent(WaylandSurface* s) {
    if (sceneContext == EGL_NO_CONTEXT || s->eglSurface == EGL_NO_SURFACE ||
        !eglMakeCurrent(eglDisplay, s->eglSurface, s->eglSurface, sceneContext)) {
        return false;
    }
    if (!s->intervalSet) {
        // Frames are paced by the host's frame callbacks, never by a blocking swap.
        eglSwapInterval(eglDisplay, 0);
        s->intervalSet = true;
    }
    return true;
}

void DropSurfaceEgl(WaylandSurface* s) {
    if (s->eglSurface != EGL_NO_SURFACE) {
        if (eglGetCurrentSurface(EGL_DRAW) == s->eglSurface) {
            eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        }
        eglDestroySurface(eglDisplay, s->eglSurface);
        s->eglSurface = EGL_NO_SURFACE;
    }
    if (s->eglWindow != nullptr) {
        wl_egl_window_destroy(s->eglWindow);
        s->eglWindow = nullptr;
    }
}

namespace egl {

DeviceContext AcquireWindowDc(WindowHandle window) {
    return window;
}

void ReleaseWindowDc(WindowHandle, DeviceContext) {}

void ReadClientSize(WindowHandle window, int* width, int* height) {
    *width = window ? AsSurface(window)->bufferWidth : 0;
    *height = window ? AsSurface(window)->bufferHeight : 0;
}

bool SetupPixelFormat(DeviceContext dc) {
    WaylandSurface* s = AsSurface(dc);
    return s != nullptr && s->eglSurface != EGL_NO_SURFACE && eglConfig != nullptr;
}

RenderContext CreateRenderContext(DeviceContext dc) {
    if (dc == nullptr || eglDisplay == EGL_NO_DISPLAY) {
        return nullptr;
    }
    EGLContext context = eglCreateContext(eglDisplay, eglConfig, EGL_NO_CONTEXT, nullptr);
    if (context == EGL_NO_CONTEXT) {
        return nullptr;
    }
    sceneContext = context;
    return context;
}

bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context) {
    if (context == nullptr) {
        return eglDisplay == EGL_NO_DISPLAY ||
               eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    WaylandSurface* s = AsSurface(dc);
    return s != nullptr && context == sceneContext && MakeSurfaceCurrent(s);
}

void DeleteRenderContext(RenderContext context) {
    if (context != nullptr && eglDisplay != EGL_NO_DISPLAY) {
        eglDestroyContext(eglDisplay, static_cast<EGLContext>(context));
        if (context == sceneContext) {
            sceneContext = EGL_NO_CONTEXT;
        }
    }
}

void PresentFrame(DeviceContext dc) {
    WaylandSurface* s = AsSurface(dc);
    if (s != nullptr && s->eglSurface != EGL_NO_SURFACE) {
        RunBeforePresent(s->bufferWidth, s->bufferHeight);
        eglSwapBuffers(eglDisplay, s->eglSurface);
    }
}

} // namespace egl
