// Textures on contexts that take only power-of-two sides (Windows' own OpenGL 1.1): the
// decision from the context's strings, the padding, and the upload. The draw tests run a
// second time on such a context (FW_EXPECT_POWER_OF_TWO=1, with Mesa told to be 1.1).
#include "tests/gfx/gl_fixture.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/texture_size.h"
#include "tests/gfx/png_maker.h"

namespace {

TEST(TextureSize, AnySizeFromVersionTwoOrTheExtension) {
    EXPECT_TRUE(TakesTexturesOfAnySize("2.0", ""));
    EXPECT_TRUE(TakesTexturesOfAnySize("4.5 (Compatibility Profile) Mesa 22.3.6", nullptr));
    EXPECT_TRUE(TakesTexturesOfAnySize("10.0", ""));
    EXPECT_TRUE(TakesTexturesOfAnySize("1.1.0", "GL_EXT_bgra GL_ARB_texture_non_power_of_two"));
    EXPECT_TRUE(TakesTexturesOfAnySize("1.4", "GL_ARB_texture_non_power_of_two"));
    EXPECT_TRUE(TakesTexturesOfAnySize(nullptr, "GL_ARB_texture_non_power_of_two GL_EXT_abgr"));
    // GDI Generic.
    EXPECT_FALSE(TakesTexturesOfAnySize("1.1.0", "GL_WIN_swap_hint GL_EXT_bgra"));
    EXPECT_FALSE(TakesTexturesOfAnySize("1.5 Mesa", ""));
    EXPECT_FALSE(TakesTexturesOfAnySize(nullptr, nullptr));
    EXPECT_FALSE(TakesTexturesOfAnySize("", ""));
    // Only the whole name counts.
    EXPECT_FALSE(TakesTexturesOfAnySize("1.1", "GL_ARB_texture_non_power_of_two_x"));
    EXPECT_FALSE(TakesTexturesOfAnySize("1.1", "XGL_ARB_texture_non_power_of_two"));
    EXPECT_TRUE(TakesTexturesOfAnySize(
        "1.1", "XGL_ARB_texture_non_power_of_two GL_ARB_texture_non_power_of_two"));
}

TEST(TextureSize, NextPowerOfTwo) {
    EXPECT_EQ(NextPowerOfTwo(0), 1u);
    EXPECT_EQ(NextPowerOfTwo(1), 1u);
    EXPECT_EQ(NextPowerOfTwo(2), 2u);
    EXPECT_EQ(NextPowerOfTwo(3), 4u);
    EXPECT_EQ(NextPowerOfTwo(768), 1024u);
    EXPECT_EQ(NextPowerOfTwo(1024), 1024u);
    EXPECT_EQ(NextPowerOfTwo(1025), 2048u);
}

TEST(TextureSize, PaddedSideLeavesRoomForANeighbourOnEitherSide) {
    EXPECT_EQ(PaddedSide(1), 1u);
    EXPECT_EQ(PaddedSide(2), 2u);
    EXPECT_EQ(PaddedSide(3), 8u);
    EXPECT_EQ(PaddedSide(5), 8u);
    EXPECT_EQ(PaddedSide(6), 8u);
    EXPECT_EQ(PaddedSide(7), 16u);
    EXPECT_EQ(PaddedSide(768), 1024u);
    EXPECT_EQ(PaddedSide(1024), 1024u);
    EXPECT_EQ(PaddedSide(1023), 2048u);
}

TEST(TextureSize, PaddingHoldsWhatARepeatingTextureReadsBeyondEachEdge) {
    // 3 x 2 RGB, rows of 9 bytes, bottom row first, into 5 x 4.
    const unsigned char pixels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    std::vector<unsigned char> padded = PadPixels(pixels, 3, 2, 9, 5, 4);
    ASSERT_EQ(padded.size(), 5u * 4 * 3);
    // Each texture pixel's first byte: the picture, its first column beyond the right edge,
    // its last in the last column; above the top row the bottom one, then the top one.
    const unsigned char expected[4][5] = {
        {1, 4, 7, 1, 7}, {11, 14, 17, 11, 17}, {1, 4, 7, 1, 7}, {11, 14, 17, 11, 17}};
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 5; ++column) {
            const unsigned char* p = &padded[(row * 5 + column) * 3];
            EXPECT_EQ(p[0], expected[row][column]) << row << "," << column;
            EXPECT_EQ(p[2], expected[row][column] + 2) << row << "," << column;
        }
    }
    // Further padding, which no filter reads, stays zero.
    padded = PadPixels(pixels, 3, 2, 9, 8, 8);
    EXPECT_EQ(padded[(0 * 8 + 4) * 3], 0);
    EXPECT_EQ(padded[(4 * 8 + 0) * 3], 0);
    EXPECT_EQ(padded[(7 * 8 + 7) * 3], 17);
}

std::vector<unsigned char> Striped(int width, int height) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            rgba.insert(rgba.end(), {uint8_t(x * 20), uint8_t(y * 20), 90, 255});
        }
    }
    return EncodeRgba(width, height, rgba);
}

using TextureUpload = GlFixture;

// The context's kind as the run asked for it; an override Mesa ignored would make the
// second run of the draw tests the same as the first.
TEST_F(TextureUpload, PicturesArePaddedOnlyWhereTheContextNeedsIt) {
    const bool powerOfTwo = std::getenv("FW_EXPECT_POWER_OF_TWO") != nullptr;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_EQ(TakesTexturesOfAnySize(version, extensions), !powerOfTwo) << version;
    if (powerOfTwo) {
        ASSERT_EQ(std::string(version).rfind("1.1", 0), 0u) << version;
    }

    AddTestResource(9301, Striped(5, 3));
    boost::shared_ptr<TexRes> texture = GetTexture(renderer, 9301);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 5u);
    EXPECT_EQ(texture->height, 3u);
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture->texture.textureName);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    ASSERT_EQ(w, powerOfTwo ? 8 : 5);
    ASSERT_EQ(h, powerOfTwo ? 8 : 3);
    if (powerOfTwo) {
        EXPECT_FLOAT_EQ(texture->texture.coordScaleS, 5.0f / 8.0f);
        EXPECT_FLOAT_EQ(texture->texture.coordScaleT, 3.0f / 8.0f);
    } else {
        EXPECT_EQ(texture->texture.coordScaleS, 1.0f);
        EXPECT_EQ(texture->texture.coordScaleT, 1.0f);
    }
    std::vector<uint8_t> level(size_t(w) * h * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    // Bottom row first: the picture's bottom-left pixel (0, 2) at the start, its top-right
    // one (4, 0) at row 2, column 4; beyond them the opposite edges, the rest transparent.
    EXPECT_EQ(level[0], 0);
    EXPECT_EQ(level[1], 40);
    const size_t topRight = (size_t(2) * w + 4) * 4;
    EXPECT_EQ(level[topRight], 80);
    EXPECT_EQ(level[topRight + 1], 0);
    if (powerOfTwo) {
        EXPECT_EQ(level[(size_t(0) * w + 5) * 4 + 1], 40); // column 0 right of the picture
        EXPECT_EQ(level[(size_t(0) * w + 5) * 4 + 3], 255);
        EXPECT_EQ(level[(size_t(3) * w + 0) * 4 + 1], 40); // bottom row above the top one
        EXPECT_EQ(level[(size_t(7) * w + 7) * 4], 80);     // top-right in the last corner
        EXPECT_EQ(level[(size_t(0) * w + 6) * 4 + 3], 0);
        EXPECT_EQ(level[(size_t(4) * w + 0) * 4 + 3], 0);
    }
}

} // namespace
