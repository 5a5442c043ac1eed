#pragma once

#include "platform/handles.h"

// The window-system operations a WindowSurface is made of on the Linux hosts (GLX, EGL):
// a device context per frame, the pixel format, an OpenGL context on the window, and the
// buffer swap (window_surface.cpp).

DeviceContext AcquireWindowDc(WindowHandle window);
void ReleaseWindowDc(WindowHandle window, DeviceContext dc);
void ReadClientSize(WindowHandle window, int* width, int* height);

// Chooses the double-buffered RGBA format for the window's device context.
bool SetupPixelFormat(DeviceContext dc);

RenderContext CreateRenderContext(DeviceContext dc);
bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context);
void DeleteRenderContext(RenderContext context);
void PresentFrame(DeviceContext dc);
