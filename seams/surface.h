#pragma once

// A window's drawing surface as the scene sees it: an OpenGL context that is current while a
// frame is drawn, the finished frame shown, and the size in pixels. Each window system fills
// it (WGL, GLX, EGL, an offscreen buffer); the scene never learns which.
class Surface {
  public:
    // Makes the surface's context current for one frame, creating it on the first call.
    // False: nothing can be drawn on this surface now.
    virtual bool MakeCurrent() = 0;
    // Shows the frame drawn since MakeCurrent.
    virtual void Present() = 0;
    // The drawable size in pixels (0 x 0 when unknown).
    virtual void SizeInPixels(int* width, int* height) = 0;
    // No context current any more, and the surface's context deleted.
    virtual void Release() = 0;

  protected:
    ~Surface() = default;
};
