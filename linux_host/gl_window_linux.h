#pragma once

#include "platform/handles.h"

// The window-system operations of both Linux hosts, GLX and EGL; host/gl_window.h's
// functions pass each call to the one of the running host.
#define FW_GL_WINDOW_OPS                                                                           \
    DeviceContext AcquireWindowDc(WindowHandle window);                                            \
    void ReleaseWindowDc(WindowHandle window, DeviceContext dc);                                   \
    void ReadClientSize(WindowHandle window, int* width, int* height);                             \
    bool SetupPixelFormat(DeviceContext dc);                                                       \
    RenderContext CreateRenderContext(DeviceContext dc);                                           \
    bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context);                        \
    void DeleteRenderContext(RenderContext context);                                               \
    void PresentFrame(DeviceContext dc);

namespace glx {
FW_GL_WINDOW_OPS
}
namespace egl {
FW_GL_WINDOW_OPS
}
#undef FW_GL_WINDOW_OPS

// Set by the Wayland host before its first frame.
extern bool eglWindowSystem;

// Called by either host's PresentFrame just before the frame is shown, with its size in
// pixels (the -fps overlay draws there).
void SetBeforePresent(void (*hook)(int width, int height));
void RunBeforePresent(int width, int height);
