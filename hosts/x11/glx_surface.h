#pragma once

#include <GL/glx.h>

#include "seams/surface.h"

struct XTarget;

// The X window's drawing surface through GLX: a context for the window's visual (the one
// the daemon chose, single- or double-buffered), made on the first MakeCurrent.
class GlxSurface final : public Surface {
  public:
    explicit GlxSurface(XTarget* target) : target(target) {}
    bool MakeCurrent() override;
    void Present() override;
    void SizeInPixels(int* width, int* height) override;
    void Release() override;

  private:
    XTarget* target;
    GLXContext context = nullptr;
};
