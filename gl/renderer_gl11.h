#pragma once

#include "seams/renderer.h"

// The renderer on OpenGL 1.1's fixed function: immediate-mode quads under the modelview
// matrix, an orthographic projection for the virtual screen. Needs a current context.
class RendererGl11 : public Renderer {
  public:
    RenderTexture CreateTexture() override;
    void UploadTexture(RenderTexture* texture, const Pixels& pixels) override;
    void DrawQuad(const RenderTexture& texture, const Quad& quad) override;
    void Clear() override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void Begin2D(const View2D& view) override;
};
