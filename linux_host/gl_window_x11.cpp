#include "platform/gl_window.h"

#include <GL/glx.h>

#include "linux_host/gl_window_linux.h"
#include "linux_host/x_target.h"

// Reached through the Linux hosts' dispatch (linux_host/gl_window_linux.cpp).
namespace glx {

// GLX behind the scene's window-system operations. The device context is the target
// itself; the pixel format is the window's visual (the one the daemon chose), which must
// support RGBA OpenGL, single- or double-buffered.
namespace {

XTarget* AsTarget(void* handle) {
    return static_cast<XTarget*>(handle);
}

// The display of the context, for the calls that pass no device context.
Display* contextDisplay = nullptr;

} // namespace

DeviceContext AcquireWindowDc(WindowHandle window) {
    return window;
}

void ReleaseWindowDc(WindowHandle, DeviceContext) {}

void ReadClientSize(WindowHandle window, int* width, int* height) {
    *width = window ? AsTarget(window)->width : 0;
    *height = window ? AsTarget(window)->height : 0;
}

bool SetupPixelFormat(DeviceContext dc) {
    XTarget* t = AsTarget(dc);
    if (t == nullptr || t->destroyed) {
        return false;
    }
    int useGl = 0;
    int rgba = 0;
    glXGetConfig(t->display, &t->visual, GLX_USE_GL, &useGl);
    glXGetConfig(t->display, &t->visual, GLX_RGBA, &rgba);
    return useGl && rgba;
}

RenderContext CreateRenderContext(DeviceContext dc) {
    XTarget* t = AsTarget(dc);
    if (t == nullptr) {
        return nullptr;
    }
    GLXContext context = glXCreateContext(t->display, &t->visual, nullptr, True);
    if (context != nullptr) {
        contextDisplay = t->display;
    }
    return context;
}

bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context) {
    XTarget* t = AsTarget(dc);
    if (context == nullptr) {
        Display* d = t ? t->display : contextDisplay;
        return d == nullptr || glXMakeCurrent(d, None, nullptr) == True;
    }
    if (t == nullptr || t->destroyed) {
        return false;
    }
    return glXMakeCurrent(t->display, t->window, static_cast<GLXContext>(context)) == True;
}

void DeleteRenderContext(RenderContext context) {
    if (context != nullptr && contextDisplay != nullptr) {
        glXDestroyContext(contextDisplay, static_cast<GLXContext>(context));
    }
}

void PresentFrame(DeviceContext dc) {
    XTarget* t = AsTarget(dc);
    if (t == nullptr || t->destroyed) {
        return;
    }
    RunBeforePresent(t->width, t->height);
    if (t->doubleBuffer) {
        glXSwapBuffers(t->display, t->window);
    } else {
        glFinish();
    }
}

} // namespace glx
