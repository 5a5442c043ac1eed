#include "sprite/anim_sprite.h"

#include <gtest/gtest.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "tests/gfx/gl_fixture.h"
#include "hosts/offscreen/png_io.h"

namespace {

constexpr int kSheetId = 9101;

// A 104 x 115 sheet: the 34 x 28 cell at the top-left is red with a green top-left pixel,
// the cell to its right (left 35) is blue, everything else white.
std::vector<uint8_t> SheetPng() {
    RgbaImage sheet;
    sheet.width = 104;
    sheet.height = 115;
    sheet.pixels.assign(size_t(104) * 115 * 4, 255);
    for (int y = 0; y < 28; y++) {
        for (int x = 0; x < 69; x++) {
            uint8_t* p = &sheet.pixels[(size_t(y) * 104 + x) * 4];
            p[0] = x < 34 ? 255 : 0;
            p[1] = 0;
            p[2] = x < 34 ? 0 : (x >= 35 ? 255 : 0);
        }
    }
    uint8_t* corner = &sheet.pixels[0];
    corner[0] = 0;
    corner[1] = 255;
    return EncodePng(sheet);
}

// The GL fixture with the blend function the scene's sprites are drawn with.
class SpriteDraw : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        AddTestResource(kSheetId, SheetPng());
        sheet = GetTexture(renderer, kSheetId);
    }
    void TearDown() override {
        sheet.reset();
        GlFixture::TearDown();
    }
    // RGB of the framebuffer, x from the left, y from the bottom.
    uint32_t Pixel(int x, int y) {
        glFinish();
        const uint8_t* p = &window.backBuffer[(size_t(y) * 1024 + x) * 4];
        return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    }
    int LitPixels() {
        glFinish();
        int lit = 0;
        for (size_t i = 0; i < window.backBuffer.size(); i += 4) {
            lit +=
                window.backBuffer[i] | window.backBuffer[i + 1] | window.backBuffer[i + 2] ? 1 : 0;
        }
        return lit;
    }

    boost::shared_ptr<TexRes> sheet;
};

TEST_F(SpriteDraw, FramePivotLandsOnPositionWithTopLeftUp) {
    AnimSprite s(sheet);
    s.AddFrame(17, 14, 0, 0, 34, 28);
    s.AddFrameList(0, "1", 0.05f);
    s.Draw(514, 706, 1, 1, 0);
    // Covers x 497..530 and y 692..719 (pixel rows), nothing beyond.
    EXPECT_EQ(Pixel(497, 719), 0x00ff00u); // the picture's top-left pixel
    EXPECT_EQ(Pixel(498, 719), 0xff0000u);
    EXPECT_EQ(Pixel(530, 692), 0xff0000u);
    EXPECT_EQ(Pixel(496, 705), 0u);
    EXPECT_EQ(Pixel(531, 705), 0u);
    EXPECT_EQ(Pixel(514, 691), 0u);
    EXPECT_EQ(Pixel(514, 720), 0u);
    EXPECT_EQ(LitPixels(), 34 * 28);
}

TEST_F(SpriteDraw, NeverPlayedSpriteShowsFirstStepAndPlayedOneItsCurrentStep) {
    AnimSprite s(sheet);
    s.AddFrame(0, 0, 0, 0, 34, 28);
    s.AddFrame(0, 0, 35, 0, 34, 28);
    s.AddFrameList(0, "1,2,2", 0.05f);
    s.Draw(100, 300, 1, 1, 0);
    EXPECT_EQ(Pixel(110, 290), 0xff0000u);
    s.Play(0);
    s.Update(0.06f);
    s.Draw(100, 300, 1, 1, 0);
    EXPECT_EQ(Pixel(110, 290), 0x0000ffu);
}

TEST_F(SpriteDraw, StepWithoutFrameDrawsNothing) {
    AnimSprite s(sheet);
    s.AddFrame(17, 14, 0, 0, 34, 28);
    s.AddFrameList(0, "2,0,1", 0.05f);
    s.Draw(514, 386, 1, 1, 0); // frame 2 does not exist
    s.Play(0);
    s.Update(0.06f);
    s.Draw(514, 386, 1, 1, 0); // frame 0 never exists
    EXPECT_EQ(LitPixels(), 0);
    s.Update(0.06f);
    s.Draw(514, 386, 1, 1, 0);
    EXPECT_EQ(LitPixels(), 34 * 28);

    AnimSprite bare(sheet);
    bare.Draw(514, 386, 1, 1, 0); // no steps at all
    bare.Update(0.1f);
    EXPECT_EQ(bare.clock, 0.0f);
    EXPECT_EQ(LitPixels(), 34 * 28);
}

TEST_F(SpriteDraw, TurnedFrameRotatesClockwiseAboutPivot) {
    AnimSprite s(sheet);
    s.AddFrame(17, 14, 0, 0, 34, 28);
    s.AddFrameList(0, "1", 0.05f);
    s.Draw(514, 386, 1, 1, 90);
    // Turned a quarter clockwise: the frame's top-left corner is now at the top-right.
    EXPECT_EQ(Pixel(514 + 13, 386 + 16), 0x00ff00u);
    EXPECT_EQ(Pixel(514, 386 + 16), 0xff0000u);
    EXPECT_EQ(Pixel(514 + 15, 386), 0u); // 28 wide now, not 34
}

TEST_F(SpriteDraw, FrameBelowTheTopScaledDifferentlyOnEachAxis) {
    AnimSprite s(sheet);
    // Rows 10..37 of the blue column: 18 blue rows over 10 white ones.
    s.AddFrame(0, 0, 35, 10, 34, 28);
    s.AddFrameList(0, "1", 0.05f);
    s.Draw(200, 600, 2, 3, 0);
    // 68 wide and 84 high below (200, 600): 54 blue rows, then 30 white ones.
    EXPECT_EQ(Pixel(202, 598), 0x0000ffu);
    EXPECT_EQ(Pixel(265, 548), 0x0000ffu);
    EXPECT_EQ(Pixel(265, 543), 0xffffffu);
    EXPECT_EQ(Pixel(202, 517), 0xffffffu);
    EXPECT_EQ(Pixel(268, 560), 0u);
    EXPECT_EQ(Pixel(199, 560), 0u);
    EXPECT_EQ(Pixel(230, 515), 0u);
    EXPECT_EQ(Pixel(230, 600), 0u);
    EXPECT_EQ(LitPixels(), 68 * 84);
}

// Bytes in use on the heap; constant when nothing is allocated. (Under valgrind and the
// sanitizers, and off glibc, the figure stays 0 and the check has nothing to say.)
size_t HeapInUse() {
#ifdef __GLIBC__
    struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#else
    return 0;
#endif
}

TEST_F(SpriteDraw, UpdateAndDrawAllocateNothing) {
    AnimSprite s(sheet);
    s.AddFrame(17, 14, 0, 0, 34, 28);
    s.AddFrameList(0, "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", 0.04f);
    s.AddFrameList(1, "1,1,1", 0.04f);
    // The renderer's first draw sets up what it keeps for the rest of the run.
    for (int i = 0; i < 100; i++) {
        s.Draw(100, 100, 1, 1, 0);
    }
    glFinish();
    size_t before = HeapInUse();
    for (int i = 0; i < 100; i++) {
        if (i % 30 == 0) {
            s.Play(i % 60 == 0 ? 0 : 1);
        }
        s.Update(0.034f);
        s.Draw(100, 100, 1, 1, 0);
    }
    glFinish();
    EXPECT_EQ(HeapInUse(), before);
}

} // namespace
