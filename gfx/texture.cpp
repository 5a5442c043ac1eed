#include "gfx/texture.h"

#include <cstdlib>

#include <boost/make_shared.hpp>

#include "gfx/png_layout.h"

std::vector<boost::shared_ptr<Resource>> resourceCache;

TexRes::TexRes(Renderer& r, int32_t id) : Resource(id), renderer(&r), texture(r.CreateTexture()) {
    int channels = 4;
    unsigned char* pixels = nullptr;
    size_t rowBytes = 0;
    if (DecodePngWithRowBytes(static_cast<uint16_t>(id), &width, &height, &channels, &pixels,
                              &rowBytes) != 1) {
        return;
    }
    // Describe the buffer as decoded: grey and palette files have fewer channels than it.
    int bytesPerPixel = static_cast<int>(rowBytes / width);
    renderer->UploadTexture(&texture, Pixels{pixels, width, height, rowBytes, bytesPerPixel});
    free(pixels);
}

boost::shared_ptr<Resource> FindOrCreateResource(Renderer& renderer, int32_t id) {
    for (const boost::shared_ptr<Resource>& resource : resourceCache) {
        if (resource->resourceId == id) {
            return resource;
        }
    }
    // Reserve first, so that a failed allocation leaves the cache as it was.
    resourceCache.reserve(resourceCache.size() + 1);
    boost::shared_ptr<Resource> created = boost::make_shared<TexRes>(renderer, id);
    resourceCache.push_back(created);
    return created;
}

boost::shared_ptr<TexRes> GetTexture(Renderer& renderer, int32_t id) {
    return boost::dynamic_pointer_cast<TexRes>(FindOrCreateResource(renderer, id));
}
