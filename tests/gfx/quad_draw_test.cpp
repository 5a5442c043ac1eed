#include "tests/gfx/gl_fixture.h"

#include <cmath>
#include <string>

#include "tests/gfx/png_maker.h"

namespace {

constexpr int kScreenId = 9201;
constexpr int kQuadrantsId = 9202;
constexpr int kSheetId = 9203;
constexpr int kWhiteId = 9204;
constexpr int kHalfAlphaId = 9205;
constexpr int kOddSizeId = 9206;

struct Rgba {
    int r, g, b, a;
};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};

std::vector<unsigned char> Picture(int width, int height, Rgba (*colour)(int x, int y)) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            Rgba c = colour(x, y);
            rgba.insert(rgba.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
        }
    }
    return EncodeRgba(width, height, rgba);
}

// Every pixel of the full-screen picture tells where it came from.
Rgba ScreenPattern(int x, int y) {
    return {x & 255, y & 255, (x >> 8) * 16 + (y >> 8), 255};
}
// 8 x 6: red top-left, green top-right, blue bottom-left, white bottom-right.
Rgba Quadrants(int x, int y) {
    if (y < 3) {
        return x < 4 ? kRed : kGreen;
    }
    return x < 4 ? kBlue : kWhite;
}
// 104 x 115 sprite sheet.
Rgba SheetPattern(int x, int y) {
    return {x * 2, y * 2, 77, 255};
}

std::string Describe(const uint8_t* p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]) + "," +
           std::to_string(p[3]);
}

class QuadDraw : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        AddTestResource(kScreenId, Picture(1024, 768, ScreenPattern));
        AddTestResource(kQuadrantsId, Picture(8, 6, Quadrants));
        AddTestResource(kSheetId, Picture(104, 115, SheetPattern));
        AddTestResource(kWhiteId, Picture(8, 6, [](int, int) { return kWhite; }));
        AddTestResource(kHalfAlphaId, Picture(8, 6, [](int, int) {
                            return Rgba{200, 100, 0, 128};
                        }));
        AddTestResource(kOddSizeId, Picture(37, 21, [](int, int) {
                            return Rgba{180, 90, 40, 255};
                        }));
    }
    void Clear() { glClear(GL_COLOR_BUFFER_BIT); }
    // A screen pixel, x from the left, y from the bottom.
    const uint8_t* At(int x, int y) {
        screen = ReadScreen();
        return &screen[(size_t(y) * 1024 + x) * 4];
    }
    void ExpectPixel(int x, int y, Rgba c, int tolerance = 1) {
        const uint8_t* p = At(x, y);
        EXPECT_TRUE(std::abs(p[0] - c.r) <= tolerance && std::abs(p[1] - c.g) <= tolerance &&
                    std::abs(p[2] - c.b) <= tolerance && std::abs(p[3] - c.a) <= tolerance)
            << "pixel (" << x << ", " << y << ") is " << Describe(p);
    }
    bool Covered(int x, int y) { return At(x, y)[3] != 0; }
    // The quad covers exactly [left, right) x [bottom, top) in pixels.
    void ExpectCoverage(int left, int right, int bottom, int top) {
        int midX = (left + right) / 2;
        int midY = (bottom + top) / 2;
        EXPECT_TRUE(Covered(left, midY));
        EXPECT_FALSE(Covered(left - 1, midY));
        EXPECT_TRUE(Covered(right - 1, midY));
        EXPECT_FALSE(Covered(right, midY));
        EXPECT_TRUE(Covered(midX, bottom));
        EXPECT_FALSE(Covered(midX, bottom - 1));
        EXPECT_TRUE(Covered(midX, top - 1));
        EXPECT_FALSE(Covered(midX, top));
    }
    std::vector<float> Colour() {
        std::vector<float> c(4);
        glGetFloatv(GL_CURRENT_COLOR, c.data());
        return c;
    }
    GLint BlendSource() {
        GLint source = 0;
        glGetIntegerv(GL_BLEND_SRC, &source);
        return source;
    }
    std::vector<uint8_t> screen;
};

TEST_F(QuadDraw, FullScreenPictureCoversTheVirtualScreenPixelForPixel) {
    boost::shared_ptr<TexRes> picture = GetTexture(renderer, kScreenId);
    picture->Draw(0, 768, 1, 1, 0, 0, 0, 1, 0);
    std::vector<uint8_t> shown = ReadScreen();
    int wrong = 0;
    for (int y = 0; y < 768 && wrong < 5; y++) {
        for (int x = 0; x < 1024 && wrong < 5; x++) {
            const uint8_t* p = &shown[(size_t(y) * 1024 + x) * 4];
            Rgba want = ScreenPattern(x, 767 - y); // picture rows from the top
            if (std::abs(p[0] - want.r) > 1 || std::abs(p[1] - want.g) > 1 ||
                std::abs(p[2] - want.b) > 1 || p[3] != 255) {
                ADD_FAILURE() << "screen (" << x << ", " << y << ") shows " << Describe(p);
                wrong++;
            }
        }
    }
}

// Stretched, the edge pixels are filtered with what lies beyond the picture; that must be
// picture too (the opposite edge, as the texture repeats), never transparent padding.
TEST_F(QuadDraw, ScaledPictureKeepsItsColourToTheEdges) {
    boost::shared_ptr<TexRes> picture = GetTexture(renderer, kOddSizeId);
    picture->Draw(100.3f, 600.6f, 1.7f, 2.3f, 0, 0, 0, 1, 0);
    picture->DrawRegion(400.6f, 600.3f, 2.9f, 1.3f, 0, 0, 0, 0, 0, 37, 21);
    std::vector<uint8_t> shown = ReadScreen();
    int covered = 0;
    int wrong = 0;
    for (size_t i = 0; i < shown.size(); i += 4) {
        if (shown[i + 3] == 0) {
            continue;
        }
        covered++;
        if (std::abs(shown[i] - 180) > 1 || std::abs(shown[i + 1] - 90) > 1 ||
            std::abs(shown[i + 2] - 40) > 1 || shown[i + 3] != 255) {
            if (wrong++ < 5) {
                ADD_FAILURE() << "(" << i / 4 % 1024 << ", " << i / 4 / 1024 << ") shows "
                              << Describe(&shown[i]);
            }
        }
    }
    EXPECT_EQ(wrong, 0) << "of " << covered << " pixels drawn";
    EXPECT_GT(covered, 2 * 37 * 21);
}

TEST_F(QuadDraw, PivotLandsOnThePositionAndScaleStretchesAboutIt) {
    boost::shared_ptr<TexRes> picture = GetTexture(renderer, kQuadrantsId);
    // Pivot 2 pixels from the left, 1 from the top; 2 units per pixel across, 3 up.
    picture->Draw(500, 400, 2, 3, 0, 2, 1, 1, 0);
    ExpectCoverage(496, 512, 385, 403);
    Clear();
    picture->Draw(500, 400, 10, 10, 0, 2, 1, 1, 0);
    ExpectCoverage(480, 560, 350, 410);
    ExpectPixel(500, 395, kRed); // picture (2, 1.5)
    ExpectPixel(540, 395, kGreen);
    ExpectPixel(500, 365, kBlue);
    ExpectPixel(540, 365, kWhite);
}

TEST_F(QuadDraw, PositiveAngleTurnsClockwise) {
    boost::shared_ptr<TexRes> picture = GetTexture(renderer, kQuadrantsId);
    // About the centre by 90 degrees: what was above the pivot now points right.
    picture->Draw(500, 400, 10, 10, 90, 4, 3, 1, 0);
    ExpectCoverage(470, 530, 360, 440);
    ExpectPixel(515, 420, kRed);
    ExpectPixel(515, 380, kGreen);
    ExpectPixel(485, 420, kBlue);
    ExpectPixel(485, 380, kWhite);
    Clear();
    // A pivot below the picture (as for a hand turning about its axle).
    picture->Draw(500, 400, 10, 10, 90, 4, 8, 1, 0);
    ExpectCoverage(520, 580, 360, 440);
    ExpectPixel(565, 420, kRed);
    ExpectPixel(525, 380, kWhite);
    ExpectPixel(500, 400, {0, 0, 0, 0}, 0);
}

TEST_F(QuadDraw, NegativeScaleMirrorsAboutThePivot) {
    boost::shared_ptr<TexRes> picture = GetTexture(renderer, kQuadrantsId);
    picture->Draw(500, 400, -10, 10, 0, 4, 3, 1, 0);
    ExpectPixel(520, 415, kRed);
    ExpectPixel(480, 415, kGreen);
    ExpectPixel(520, 385, kBlue);
    ExpectPixel(480, 385, kWhite);
    Clear();
    picture->Draw(500, 400, 10, -10, 0, 4, 3, 1, 0);
    ExpectPixel(480, 385, kRed);
    ExpectPixel(520, 415, kWhite);
    Clear();
    // Mirrored about a pivot off centre: the quad flips to the other side of it.
    picture->Draw(500, 400, -10, 10, 0, 2, 1, 1, 0);
    ExpectCoverage(440, 520, 350, 410);
}

TEST_F(QuadDraw, OpacityAndBlendModeAndTheColourLeftBehind) {
    boost::shared_ptr<TexRes> white = GetTexture(renderer, kWhiteId);
    glColor4f(1, 0, 0, 1);
    white->Draw(100, 100, 1, 1, 0, 0, 0, 1, 0); // alpha 1 draws with the current colour
    ExpectPixel(103, 97, kRed);
    EXPECT_EQ(Colour(), std::vector<float>({1, 1, 1, 1}));
    EXPECT_EQ(BlendSource(), GL_SRC_ALPHA);

    white->Draw(200, 100, 1, 1, 0, 0, 0, 0.5f, 0);
    // Alpha is blended too: 0.5 * 0.5 over a transparent screen.
    ExpectPixel(203, 97, {128, 128, 128, 64}, 2);
    EXPECT_EQ(Colour(), std::vector<float>({1, 1, 1, 1}));
    white->Draw(300, 100, 1, 1, 0, 0, 0, 0.5f, 2);
    ExpectPixel(303, 97, {128, 128, 128, 64}, 2);
    EXPECT_EQ(BlendSource(), GL_SRC_ALPHA);
    white->Draw(400, 100, 1, 1, 0, 0, 0, 0.5f, 1);
    ExpectPixel(403, 97, {255, 255, 255, 128}, 2);
    EXPECT_EQ(BlendSource(), GL_ONE);
    GLint destination = 0;
    glGetIntegerv(GL_BLEND_DST, &destination);
    EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(QuadDraw, DrawLeavesItsTransformAndTextureAndDisablesTexturing) {
    boost::shared_ptr<TexRes> picture = GetTexture(renderer, kQuadrantsId);
    GetTexture(renderer, kWhiteId); // binds another texture
    picture->Draw(500, 400, 2, 3, 30, 4, 3, 1, 0);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const float c = std::cos(30 * 3.14159265f / 180);
    const float s = std::sin(30 * 3.14159265f / 180);
    const float expected[16] = {2 * c, -2 * s, 0, 0, 3 * s, 3 * c, 0, 0,
                                0,     0,      1, 0, 500,   400,   0, 1};
    for (int i = 0; i < 16; i++) {
        EXPECT_NEAR(m[i], expected[i], 1e-4) << i;
    }
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, GLint(picture->texture.textureName));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

TEST_F(QuadDraw, RegionIsCutFromThePictureTopDown) {
    boost::shared_ptr<TexRes> sheet = GetTexture(renderer, kSheetId);
    // The region at the top-left corner, its own top-left corner on (300, 300).
    sheet->DrawRegion(300, 300, 1, 1, 0, 0, 0, 0, 0, 34, 28);
    // A region further in, about its centre.
    sheet->DrawRegion(600, 400, 1, 1, 0, 17, 14, 35, 10, 69, 38);
    std::vector<uint8_t> shown = ReadScreen();
    struct Placed {
        int screenLeft, screenTop, pictureLeft, pictureTop;
    };
    for (Placed r : {Placed{300, 299, 0, 0}, Placed{583, 413, 35, 10}}) {
        for (int j = 0; j < 28; j++) {
            for (int i = 0; i < 34; i++) {
                const uint8_t* p = &shown[(size_t(r.screenTop - j) * 1024 + r.screenLeft + i) * 4];
                Rgba want = SheetPattern(r.pictureLeft + i, r.pictureTop + j);
                ASSERT_TRUE(std::abs(p[0] - want.r) <= 1 && std::abs(p[1] - want.g) <= 1 &&
                            p[2] == 77)
                    << "region pixel (" << i << ", " << j << ") shows " << Describe(p);
            }
        }
        EXPECT_EQ(shown[(size_t(r.screenTop + 1) * 1024 + r.screenLeft) * 4 + 3], 0);
        EXPECT_EQ(shown[(size_t(r.screenTop - 28) * 1024 + r.screenLeft) * 4 + 3], 0);
        EXPECT_EQ(shown[(size_t(r.screenTop) * 1024 + r.screenLeft + 34) * 4 + 3], 0);
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(QuadDraw, RegionTurnsAndMirrorsLikeTheWholePicture) {
    boost::shared_ptr<TexRes> picture = GetTexture(renderer, kQuadrantsId);
    // The bottom half (blue, white) about its centre, turned 90 and mirrored across.
    picture->DrawRegion(500, 400, -10, 10, 90, 4, 1.5f, 0, 3, 8, 6);
    // Mirrored, blue is right of the pivot; turned clockwise, right points down.
    ExpectPixel(505, 380, kBlue);
    ExpectPixel(505, 420, kWhite);
    ExpectCoverage(485, 515, 360, 440);
}

TEST_F(QuadDraw, RegionUsesTheColourAndBlendTheLastDrawLeft) {
    boost::shared_ptr<TexRes> half = GetTexture(renderer, kHalfAlphaId);
    half->Draw(-5000, -5000, 1, 1, 0, 0, 0, 1, 1);
    half->DrawRegion(100, 100, 1, 1, 0, 0, 0, 0, 0, 8, 6);
    ExpectPixel(103, 97, {200, 100, 0, 128}, 2); // GL_ONE: the texel as it is
    half->Draw(-5000, -5000, 1, 1, 0, 0, 0, 1, 0);
    half->DrawRegion(200, 100, 1, 1, 0, 0, 0, 0, 0, 8, 6);
    ExpectPixel(203, 97, {100, 50, 0, 64}, 2); // GL_SRC_ALPHA: scaled by its alpha
    EXPECT_EQ(BlendSource(), GL_SRC_ALPHA);

    boost::shared_ptr<TexRes> white = GetTexture(renderer, kWhiteId);
    glColor4f(0, 1, 0, 1);
    white->DrawRegion(300, 100, 1, 1, 0, 0, 0, 0, 0, 8, 6);
    ExpectPixel(303, 97, kGreen);
    EXPECT_EQ(Colour(), std::vector<float>({0, 1, 0, 1}));
}

} // namespace
