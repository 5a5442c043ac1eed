#include "gfx/texture.h"

void TexRes::Draw(float x, float y, float scaleX, float scaleY, float angle, float pivotX,
                  float pivotY, float alpha, int32_t blendMode) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    renderer->DrawQuad(texture, Quad{x, y, scaleX, scaleY, angle, w, h, pivotX, pivotY, 0.0f, 0.0f,
                                     1.0f, 1.0f, true, alpha,
                                     blendMode == 1 ? Blend::Premultiplied : Blend::Alpha});
}

void TexRes::DrawRegion(float x, float y, float scaleX, float scaleY, float angle, float pivotX,
                        float pivotY, float left, float top, float right, float bottom) {
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Shares of the picture; texture rows run from its bottom row up.
    renderer->DrawQuad(texture, Quad{x, y, scaleX, scaleY, angle, right - left, bottom - top,
                                     pivotX, pivotY, left / w, (h - bottom) / h, right / w,
                                     (h - top) / h, false, 1.0f, Blend::Keep});
}
