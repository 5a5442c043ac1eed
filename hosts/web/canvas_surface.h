#pragma once

#include <emscripten/html5.h>

#include "seams/surface.h"

// The page's canvas as the scene's surface: a WebGL 1 context made on the first MakeCurrent.
// The browser shows whatever a frame callback drew, so Present has nothing to do.
class CanvasSurface final : public Surface {
  public:
    explicit CanvasSurface(const char* selector) : selector_(selector) {}

    bool MakeCurrent() override;
    void Present() override {}
    void SizeInPixels(int* width, int* height) override;
    void Release() override;

  private:
    const char* selector_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    bool refused_ = false; // the browser gave no context: not asked again
};
