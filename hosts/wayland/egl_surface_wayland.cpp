// EGL on Wayland behind the scene's surfaces: desktop OpenGL, so the scene's fixed-function
// calls run as they do on GLX.
#include <EGL/egl.h>
#include <wayland-client.h>
#include <wayland-egl.h>

#include "hosts/wayland/egl_surface.h"
#include "hosts/wayland/wayland_target.h"

namespace {

EGLDisplay eglDisplay = EGL_NO_DISPLAY;
EGLConfig eglConfig = nullptr;
EGLContext sceneContext = EGL_NO_CONTEXT;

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

bool EglSurface::MakeCurrent() {
    if (eglDisplay == EGL_NO_DISPLAY || owner->eglSurface == EGL_NO_SURFACE) {
        return false;
    }
    if (sceneContext == EGL_NO_CONTEXT) {
        sceneContext = eglCreateContext(eglDisplay, eglConfig, EGL_NO_CONTEXT, nullptr);
        if (sceneContext == EGL_NO_CONTEXT) {
            return false;
        }
    }
    if (!eglMakeCurrent(eglDisplay, owner->eglSurface, owner->eglSurface, sceneContext)) {
        return false;
    }
    if (!owner->intervalSet) {
        // Frames are paced by the host's frame callbacks, never by a blocking swap.
        eglSwapInterval(eglDisplay, 0);
        owner->intervalSet = true;
    }
    return true;
}

void EglSurface::Present() {
    if (owner->eglSurface != EGL_NO_SURFACE) {
        eglSwapBuffers(eglDisplay, owner->eglSurface);
    }
}

void EglSurface::SizeInPixels(int* width, int* height) {
    *width = owner->bufferWidth;
    *height = owner->bufferHeight;
}

void EglSurface::Release() {
    if (eglDisplay == EGL_NO_DISPLAY) {
        return;
    }
    eglMakeCurrent(eglDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (sceneContext != EGL_NO_CONTEXT) {
        eglDestroyContext(eglDisplay, sceneContext);
        sceneContext = EGL_NO_CONTEXT;
    }
}
