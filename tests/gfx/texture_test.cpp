#include "tests/gfx/gl_fixture.h"

#include "gfx/resource_stream.h"
#include "tests/gfx/png_maker.h"

namespace {

GLint BoundTexture() {
    GLint name = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &name);
    return name;
}

std::vector<unsigned char> SolidPicture(int width, int height, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < width * height; i++) {
        rgba.insert(rgba.end(), {r, g, b, 255});
    }
    return EncodeRgba(width, height, rgba);
}

// Level 0 of a texture as RGBA, bottom row first.
std::vector<uint8_t> TextureImage(const TexRes& texture) {
    std::vector<uint8_t> rgba(size_t(texture.width) * texture.height * 4);
    glBindTexture(GL_TEXTURE_2D, texture.texture.textureName);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

using Textures = GlFixture;

TEST_F(Textures, EachIdIsDecodedOnceAndCachedInOrderOfCreation) {
    AddTestResource(120, SolidPicture(6, 4, 255, 0, 0));
    AddTestResource(114, SolidPicture(3, 5, 0, 255, 0));
    boost::shared_ptr<TexRes> first = GetTexture(renderer, 120);
    ASSERT_TRUE(first);
    // New bytes under the same id are never looked at again.
    AddTestResource(120, SolidPicture(2, 2, 0, 0, 255));
    boost::shared_ptr<TexRes> other = GetTexture(renderer, 114);
    boost::shared_ptr<TexRes> again = GetTexture(renderer, 120);

    EXPECT_EQ(again, first);
    EXPECT_NE(other, first);
    ASSERT_EQ(resourceCache.size(), 2u);
    EXPECT_EQ(resourceCache[0]->resourceId, 120);
    EXPECT_EQ(resourceCache[1]->resourceId, 114);
    EXPECT_EQ(resourceCache[0].get(), first.get());
    EXPECT_EQ(first->width, 6u);
    EXPECT_EQ(first->height, 4u);
    EXPECT_EQ(TextureImage(*first)[0], 255);
    EXPECT_EQ(FindOrCreateResource(renderer, 114), resourceCache[1]);
    EXPECT_EQ(first.use_count(), 3); // the cache, first and again
}

TEST_F(Textures, SuccessfulUploadLeavesItsTextureBoundWithLinearRepeat) {
    AddTestResource(121, SolidPicture(5, 3, 1, 2, 3));
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    boost::shared_ptr<TexRes> texture = GetTexture(renderer, 121);
    EXPECT_NE(texture->texture.textureName, 0u);
    EXPECT_EQ(BoundTexture(), GLint(texture->texture.textureName));
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_REPEAT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_REPEAT);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 5); // not padded to a power of two
}

TEST_F(Textures, FailedDecodeStillGivesACachedTextureName) {
    AddTestResource(130, {'O', 'g', 'g', 'S', 0, 2, 0, 0});
    std::vector<unsigned char> cut = SolidPicture(40, 30, 9, 9, 9);
    cut.resize(cut.size() - 30);
    AddTestResource(122, cut);
    glBindTexture(GL_TEXTURE_2D, 0);

    boost::shared_ptr<TexRes> ogg = GetTexture(renderer, 130);
    boost::shared_ptr<TexRes> truncated = GetTexture(renderer, 122);
    ASSERT_TRUE(ogg);
    EXPECT_NE(ogg->texture.textureName, 0u);
    EXPECT_EQ(ogg->width, 0u);
    EXPECT_EQ(ogg->height, 0u);
    EXPECT_EQ(truncated->width, 40u); // the header was read
    EXPECT_EQ(truncated->height, 30u);
    EXPECT_NE(truncated->texture.textureName, ogg->texture.textureName);
    EXPECT_EQ(BoundTexture(), 0); // nothing was bound

    AddTestResource(130, SolidPicture(2, 2, 1, 1, 1));
    EXPECT_EQ(GetTexture(renderer, 130), ogg); // no second attempt
    EXPECT_EQ(ogg->width, 0u);
    EXPECT_EQ(resourceCache.size(), 2u);
    // Drawing it is harmless.
    ogg->Draw(10, 10, 1, 1, 0, 0, 0, 1, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(Textures, GreyAndPaletteBuffersAreUploadedAsTheyAreLaidOut) {
    struct Case {
        int colorType;
        int bitDepth;
        bool transparency;
        GLint internalFormat;
    };
    const Case cases[] = {
        {PNG_COLOR_TYPE_GRAY, 8, false, GL_RGB},        {PNG_COLOR_TYPE_GRAY, 16, false, GL_RGB},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, GL_RGBA}, {PNG_COLOR_TYPE_PALETTE, 4, false, GL_RGB},
        {PNG_COLOR_TYPE_PALETTE, 8, true, GL_RGBA},     {PNG_COLOR_TYPE_RGB, 8, false, GL_RGB},
        {PNG_COLOR_TYPE_RGBA, 16, false, GL_RGBA},
    };
    int id = 200;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "colour type " << c.colorType << " depth " << c.bitDepth);
        PngPicture p = PatternPicture(7, 3, c.colorType, c.bitDepth);
        if (c.transparency) {
            p.paletteAlpha.assign(p.palette.size(), 0);
            for (size_t i = 0; i < p.paletteAlpha.size(); i++) {
                p.paletteAlpha[i] = uint8_t(255 - i);
            }
        }
        AddTestResource(id, EncodePicture(p));
        uint32_t width = 0;
        uint32_t height = 0;
        unsigned char* decoded = nullptr;
        ASSERT_EQ(DecodePngResource(uint16_t(id), &width, &height, nullptr, &decoded), 1);
        const int bpp = c.internalFormat == GL_RGB ? 3 : 4;

        // GL's default, under which 7-pixel RGB rows would be read as padded: the upload
        // has to set its own alignment.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        boost::shared_ptr<TexRes> texture = GetTexture(renderer, id++);
        std::vector<uint8_t> uploaded = TextureImage(*texture);
        GLint internalFormat = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &internalFormat);
        EXPECT_TRUE(internalFormat == c.internalFormat || internalFormat == bpp) << internalFormat;
        for (size_t i = 0; i < size_t(width) * height; i++) {
            for (int k = 0; k < 4; k++) {
                uint8_t expected = k < bpp ? decoded[i * bpp + k] : 255;
                ASSERT_EQ(uploaded[i * 4 + k], expected) << "pixel " << i << " channel " << k;
            }
        }
        free(decoded);
    }
}

} // namespace
