#pragma once

#include <cstddef>
#include <cstdint>

// Drawing as the scene needs it: pictures uploaded once as textures, then textured, tinted
// quads placed on a 2D virtual screen. The first implementation is OpenGL 1.1; another
// (OpenGL ES 2, WebGL) fills the same operations.

// How a quad's colours meet what lies beneath.
enum class Blend {
    Keep,          // whatever the previous quad with a blend of its own chose
    Alpha,         // source × its alpha + destination × (1 − source alpha)
    Premultiplied, // source + destination × (1 − source alpha)
};

// The virtual screen that every quad is placed on: x from 0 to width, y from 0 to height,
// origin bottom-left, y upwards; the viewport shows it. Pictures' rows are tightly packed.
struct View2D {
    float width;
    float height;
    Blend blend; // in force until a quad chooses another
};

// A texture as the renderer made it: the core keeps it and hands it back, nothing more.
struct RenderTexture {
    uint32_t textureName = 0;
    // The share of the texture the picture fills: below 1 only where it was padded.
    float coordScaleS = 1.0f;
    float coordScaleT = 1.0f;
};

// Decoded picture rows, bottom row first, rowBytes apart: RGB (3 bytes a pixel) or RGBA.
struct Pixels {
    const unsigned char* rows;
    uint32_t width;
    uint32_t height;
    size_t rowBytes;
    int bytesPerPixel;
};

// One quad: a width x height rectangle of picture pixels whose pivot (measured from its
// top-left, y downwards) lands at (x, y) on the virtual screen, scaled and then turned
// clockwise by angle degrees about it. It shows the part of the picture from (s0, t0) to
// (s1, t1), in shares of the picture's width and height (t = 0 at its bottom row).
struct Quad {
    float x, y;
    float scaleX, scaleY;
    float angle;
    float width, height;
    float pivotX, pivotY;
    float s0, t0, s1, t1;
    // tinted: drawn with opacity alpha, and afterwards the opacity is 1 again; otherwise
    // drawn with the opacity in force (1).
    bool tinted;
    float alpha;
    Blend blend;
};

class Renderer {
  public:
    // A texture with no pixels yet (a picture that cannot be decoded keeps it so).
    virtual RenderTexture CreateTexture() = 0;
    // Uploads the picture into the texture; where the context takes only power-of-two
    // sides, into the corner of a padded one, and *texture then records its share.
    virtual void UploadTexture(RenderTexture* texture, const Pixels& pixels) = 0;
    virtual void DrawQuad(const RenderTexture& texture, const Quad& quad) = 0;
    // Clears the whole drawable (the letterbox bars too) to black.
    virtual void Clear() = 0;
    // Where on the drawable the virtual screen is shown, in pixels from its bottom-left.
    virtual void SetViewport(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    // The virtual screen and the fixed drawing state, once the context is current.
    virtual void Begin2D(const View2D& view) = 0;

  protected:
    ~Renderer() = default;
};
