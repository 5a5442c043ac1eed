#pragma once

#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "seams/renderer.h"

// Base of everything the resource cache holds.
class Resource {
  public:
    explicit Resource(int32_t id) : resourceId(id) {}
    virtual ~Resource() = default;

    int32_t resourceId;
};

// A texture made from one PNG "IMAGE" resource by the renderer. Created only through the
// cache.
class TexRes : public Resource {
  public:
    TexRes(Renderer& renderer, int32_t id); // needs the renderer's context current

    // The whole picture, its pivot (picture pixels from the top-left) at (x, y) on the
    // virtual screen, scaled and turned clockwise by angle degrees. alpha < 1 fades it;
    // blendMode 1 adds its colours in full (premultiplied), anything else blends by alpha.
    void Draw(float x, float y, float scaleX, float scaleY, float angle, float pivotX, float pivotY,
              float alpha, int32_t blendMode);

    // One rectangle of the picture (picture pixels), with the current colour and blend.
    void DrawRegion(float x, float y, float scaleX, float scaleY, float angle, float pivotX,
                    float pivotY, float left, float top, float right, float bottom);

    Renderer* renderer;
    RenderTexture texture;
    uint32_t width = 0;
    uint32_t height = 0;
};

// Every resource made so far, in the order made; entries are never removed.
extern std::vector<boost::shared_ptr<Resource>> resourceCache;

boost::shared_ptr<Resource> FindOrCreateResource(Renderer& renderer, int32_t id);
boost::shared_ptr<TexRes> GetTexture(Renderer& renderer, int32_t id);
