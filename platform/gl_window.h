#pragma once

#include "platform/handles.h"

// The window-system operations the scene needs: a device context per frame, the pixel
// format, an OpenGL context on the window, and the buffer swap. On Windows these are
// GetDC/ReleaseDC, GetClientRect, ChoosePixelFormat/SetPixelFormat, wgl* and SwapBuffers;
// natively an offscreen window rendered by OSMesa (platform/offscreen_window.h).

DeviceContext AcquireWindowDc(WindowHandle window);
void ReleaseWindowDc(WindowHandle window, DeviceContext dc);
void ReadClientSize(WindowHandle window, int* width, int* height);

// Chooses the double-buffered RGBA format for the window's device context.
bool SetupPixelFormat(DeviceContext dc);

RenderContext CreateRenderContext(DeviceContext dc);
bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context);
void DeleteRenderContext(RenderContext context);
void PresentFrame(DeviceContext dc);
