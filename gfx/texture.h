#pragma once

#include <cstdint>
#include <vector>

#include <boost/shared_ptr.hpp>

// Base of everything the resource cache holds.
class Resource {
  public:
    explicit Resource(int32_t id) : resourceId(id) {}
    virtual ~Resource() = default;

    int32_t resourceId;
};

// An OpenGL texture made from one PNG "IMAGE" resource. Created only through the cache.
class TexRes : public Resource {
  public:
    explicit TexRes(int32_t id); // needs the scene's OpenGL context current

    // The whole picture, its pivot (picture pixels from the top-left) at (x, y) on the
    // virtual screen, scaled and turned clockwise by angle degrees. alpha < 1 fades it;
    // blendMode 1 selects GL_ONE as source factor, anything else GL_SRC_ALPHA.
    void Draw(float x, float y, float scaleX, float scaleY, float angle, float pivotX, float pivotY,
              float alpha, int32_t blendMode);

    // One rectangle of the picture (picture pixels), with the current colour and blend.
    void DrawRegion(float x, float y, float scaleX, float scaleY, float angle, float pivotX,
                    float pivotY, float left, float top, float right, float bottom);

    uint32_t textureName = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    // The picture's part of its texture: below 1 only where the picture was padded to
    // power-of-two sides for a context that takes no other sizes.
    float coordScaleS = 1.0f;
    float coordScaleT = 1.0f;
};

// Every resource made so far, in the order made; entries are never removed.
extern std::vector<boost::shared_ptr<Resource>> resourceCache;

boost::shared_ptr<Resource> FindOrCreateResource(int32_t id);
boost::shared_ptr<TexRes> GetTexture(int32_t id);
