#pragma once

// A window's drawing surface as the scene sees it: what one frame needs of the window, an
// OpenGL context that stays current while the scene draws, the finished frame shown, and
// the size in pixels. Each window system fills it (WGL, GLX, EGL, an offscreen buffer); the
// scene never learns which.
class Surface {
  public:
    // Takes what drawing one frame needs, where the window system lends it per frame (a
    // device context on Windows). Every BeginFrame is followed by one EndFrame.
    virtual void BeginFrame() {}
    // Makes the surface's context current, creating it on the first call. False: nothing
    // can be drawn on this surface.
    virtual bool MakeCurrent() = 0;
    // Shows the frame drawn since BeginFrame.
    virtual void Present() = 0;
    // Gives back what BeginFrame took.
    virtual void EndFrame() {}
    // The drawable size in pixels (0 x 0 when unknown).
    virtual void SizeInPixels(int* width, int* height) = 0;
    // No context current any more, and the surface's context deleted.
    virtual void Release() = 0;

  protected:
    ~Surface() = default;
};
