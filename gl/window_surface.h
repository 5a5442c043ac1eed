#pragma once

#include "gl/handles.h"
#include "seams/surface.h"

// A window's surface: a device context of the window for each frame, the pixel format and
// the OpenGL context made on the first MakeCurrent, the buffer swap, and at the end the
// context released and deleted. On Windows GetDC/ReleaseDC, ChoosePixelFormat/
// SetPixelFormat, wgl* and SwapBuffers (window_surface_win32.cpp); natively the offscreen
// window rendered by OSMesa (window_surface_osmesa.cpp, hosts/offscreen/offscreen_window.h).
class WindowSurface : public Surface {
  public:
    explicit WindowSurface(WindowHandle window = nullptr) : window(window) {}

    void BeginFrame() override;
    bool MakeCurrent() override;
    void Present() override;
    void EndFrame() override;
    void SizeInPixels(int* width, int* height) override;
    // With a device context of the window: no context current, the context deleted.
    void Release() override;

    bool HasContext() const { return renderContext != nullptr; }

    WindowHandle window;
    RenderContext renderContext = nullptr;

  private:
    DeviceContext dc = nullptr;
};
