#include "gfx/texture.h"

#include <cstdlib>

#include <boost/make_shared.hpp>

#include "gfx/gl.h"
#include "gfx/png_layout.h"
#include "gfx/texture_size.h"

std::vector<boost::shared_ptr<Resource>> resourceCache;

TexRes::TexRes(int32_t id) : Resource(id) {
    GLuint name = 0;
    glGenTextures(1, &name);
    textureName = name;

    int channels = 4;
    unsigned char* pixels = nullptr;
    size_t rowBytes = 0;
    if (DecodePngWithRowBytes(static_cast<uint16_t>(id), &width, &height, &channels, &pixels,
                              &rowBytes) != 1) {
        return;
    }
    // Describe the buffer as decoded: grey and palette files have fewer channels than it.
    int bytesPerPixel = static_cast<int>(rowBytes / width);
    GLenum format = bytesPerPixel == 3 ? GL_RGB : GL_RGBA;
    glBindTexture(GL_TEXTURE_2D, textureName);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    if (TakesTexturesOfAnySize(reinterpret_cast<const char*>(glGetString(GL_VERSION)),
                               reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)))) {
        glTexImage2D(GL_TEXTURE_2D, 0, bytesPerPixel, static_cast<GLsizei>(width),
                     static_cast<GLsizei>(height), 0, format, GL_UNSIGNED_BYTE, pixels);
    } else {
        // The picture in the corner of a power-of-two texture; drawing scales the texture
        // coordinates to its part.
        const uint32_t paddedWidth = PaddedSide(width);
        const uint32_t paddedHeight = PaddedSide(height);
        std::vector<unsigned char> padded =
            PadPixels(pixels, width, height, rowBytes, paddedWidth, paddedHeight);
        coordScaleS = static_cast<float>(width) / static_cast<float>(paddedWidth);
        coordScaleT = static_cast<float>(height) / static_cast<float>(paddedHeight);
        glTexImage2D(GL_TEXTURE_2D, 0, bytesPerPixel, static_cast<GLsizei>(paddedWidth),
                     static_cast<GLsizei>(paddedHeight), 0, format, GL_UNSIGNED_BYTE,
                     padded.data());
    }
    free(pixels);
}

boost::shared_ptr<Resource> FindOrCreateResource(int32_t id) {
    for (const boost::shared_ptr<Resource>& resource : resourceCache) {
        if (resource->resourceId == id) {
            return resource;
        }
    }
    // Reserve first, so that a failed allocation leaves the cache as it was.
    resourceCache.reserve(resourceCache.size() + 1);
    boost::shared_ptr<Resource> created = boost::make_shared<TexRes>(id);
    resourceCache.push_back(created);
    return created;
}

boost::shared_ptr<TexRes> GetTexture(int32_t id) {
    return boost::dynamic_pointer_cast<TexRes>(FindOrCreateResource(id));
}
