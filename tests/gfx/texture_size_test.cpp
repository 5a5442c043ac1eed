// Textures on contexts that take only power-of-two sides (Windows' own OpenGL 1.1): the
// decision from the context's strings, the padding, and the upload. The draw tests run a
// second time on such a context (FW_EXPECT_POWER_OF_TWO=1, with Mesa told to be 1.1).
#include "tests/gfx/gl_fixture.h"

#include <cstdlib>
#include <cstring>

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

TEST(TextureSize, PaddingKeepsRowsBottomFirstAndLeavesTheRestZero) {
    // 3 x 2 RGB, rows of 9 bytes.
    const unsigned char pixels[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    std::vector<unsigned char> padded = PadPixels(pixels, 3, 2, 9, 4, 4);
    ASSERT_EQ(padded.size(), 4u * 4 * 3);
    EXPECT_EQ(0, std::memcmp(&padded[0], pixels, 9));
    EXPECT_EQ(0, std::memcmp(&padded[12], pixels + 9, 9));
    for (size_t i = 0; i < padded.size(); ++i) {
        const bool picture = (i < 9) || (i >= 12 && i < 21);
        if (!picture) {
            EXPECT_EQ(padded[i], 0) << i;
        }
    }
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

    AddTestResource(9301, Striped(5, 3));
    boost::shared_ptr<TexRes> texture = GetTexture(9301);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width, 5u);
    EXPECT_EQ(texture->height, 3u);
    GLint w = 0, h = 0;
    glBindTexture(GL_TEXTURE_2D, texture->textureName);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    ASSERT_EQ(w, powerOfTwo ? 8 : 5);
    ASSERT_EQ(h, powerOfTwo ? 4 : 3);
    if (powerOfTwo) {
        EXPECT_FLOAT_EQ(texture->coordScaleS, 5.0f / 8.0f);
        EXPECT_FLOAT_EQ(texture->coordScaleT, 3.0f / 4.0f);
    } else {
        EXPECT_EQ(texture->coordScaleS, 1.0f);
        EXPECT_EQ(texture->coordScaleT, 1.0f);
    }
    std::vector<uint8_t> level(size_t(w) * h * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    // Bottom row first: the picture's bottom-left pixel (0, 2) at the start, its top-right
    // one (4, 0) at row 2, column 4; padding transparent.
    EXPECT_EQ(level[0], 0);
    EXPECT_EQ(level[1], 40);
    const size_t topRight = (size_t(2) * w + 4) * 4;
    EXPECT_EQ(level[topRight], 80);
    EXPECT_EQ(level[topRight + 1], 0);
    if (powerOfTwo) {
        EXPECT_EQ(level[(size_t(0) * w + 5) * 4 + 3], 0);
        EXPECT_EQ(level[(size_t(3) * w + 0) * 4 + 3], 0);
    }
}

} // namespace
