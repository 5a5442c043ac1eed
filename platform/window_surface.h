#pragma once

#include "platform/handles.h"
#include "seams/surface.h"

// A surface over the window-system operations of platform/gl_window.h: a device context of
// the window for each frame, the pixel format and the OpenGL context made on the first
// MakeCurrent, the buffer swap, and at the end the context released and deleted.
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
