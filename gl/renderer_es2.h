#pragma once

#include <cstdint>

#include "seams/renderer.h"

// The renderer on the OpenGL ES 2.0 subset (and so WebGL 1): one shader program that places
// each quad's two triangles with a 2D transform made on the CPU and samples its texture
// times a tint. Needs a current context; Begin2D makes the program and vertex buffer in it
// (again in a new context, after the old one went with a release).
class RendererEs2 : public Renderer {
  public:
    RenderTexture CreateTexture() override;
    void UploadTexture(RenderTexture* texture, const Pixels& pixels) override;
    void DrawQuad(const RenderTexture& texture, const Quad& quad) override;
    void Clear() override;
    void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) override;
    void Begin2D(const View2D& view) override;

    // False where the shaders did not compile or link; nothing is drawn then.
    bool Ready() const { return program_ != 0; }

  private:
    uint32_t program_ = 0;
    uint32_t buffer_ = 0;
    int32_t transformLocation_ = -1;
    int32_t tintLocation_ = -1;
    float viewWidth_ = 1.0f;
    float viewHeight_ = 1.0f;
};
