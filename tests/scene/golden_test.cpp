// Frames of the render tool at fixed local times, compared crop by crop with committed
// pictures. FW_UPDATE_GOLDEN=1 writes the pictures instead (after a deliberate change), but
// not when CI is set. With FW_EXPECT_POWER_OF_TWO=1 the run must have a context like
// Windows' own OpenGL 1.1 (Mesa told so), whose pictures must match the same ones.
#include <cstdio>
#include <ostream>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gl/gl.h"
#include "gfx/texture.h"
#include "gfx/texture_size.h"
#include "scene/scene.h"
#include "hosts/offscreen/scene_runner.h"

namespace {

// The scene of the runner alive now.
Scene& TheScene() {
    return SceneRunner::Active()->scene;
}

struct Region {
    const char* name;
    int x, y, w, h; // pixels of the frame, y from the top
    int tolerance;  // largest channel difference that still counts as the same pixel
};

// The figures' niches, the hands over the centre, and the bottom of the ring.
const Region topLeft{"top_left", 0, 0, 200, 230, 12};
const Region bottomLeft{"bottom_left", 0, 520, 200, 248, 12};
const Region bottomRight{"bottom_right", 810, 520, 214, 248, 12};
const Region topRight{"top_right", 820, 0, 204, 230, 12};
const Region hands{"hands", 402, 268, 220, 220, 12};
const Region ringBottom{"ring_bottom", 330, 640, 370, 110, 12};
// The outermost pixels of the 4:3 picture on a 1920 x 1080 screen, where pictures are
// stretched and filtering reads beyond their edges. The picture is dark there, so a
// fault shows as a few levels only.
const Region bottomEdge{"bottom_edge", 240, 1074, 1440, 6, 2};
const Region topEdge{"top_edge", 240, 0, 1440, 6, 2};
const Region leftEdge{"left_edge", 240, 0, 6, 1080, 2};
const Region rightEdge{"right_edge", 1674, 0, 6, 1080, 2};

struct Case {
    const char* name;
    LocalTime start;
    double run;
    float pulse; // pulse position for the final frame
    std::vector<Region> regions;
    int width = 1024;
    int height = 768;
};

const Case cases[] = {
    // The figure of second 30 at rest, markers 0 to 30 lit, darkest overlay.
    {"t100830", {10, 8, 30}, 3.0, 0.0f, {bottomRight, hands, ringBottom}},
    // The figure of second 15 mid-play, the top-left one at rest; brightest overlay.
    {"t100814", {10, 8, 14}, 1.3, 3.0f, {bottomLeft, topLeft}},
    // The ring going dark, the figure of second 0 starting, the hands near midnight.
    {"t235958", {23, 59, 58}, 2.15, 1.5f, {topLeft, ringBottom, hands, topRight}},
    {"t100830_1080",
     {10, 8, 30},
     3.0,
     1.5f,
     {bottomEdge, topEdge, leftEdge, rightEdge},
     1920,
     1080},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string GoldenPath(const Case& c, const Region& r) {
    const char* src = std::getenv("FW_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/scene/golden/" + c.name + "_" + r.name + ".png";
}

double MeanLevel(const RgbaImage& image) {
    double sum = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        sum += image.pixels[i] + image.pixels[i + 1] + image.pixels[i + 2];
    }
    return image.pixels.empty() ? 0 : sum / (image.pixels.size() / 4 * 3);
}

// Pixels whose largest channel difference exceeds the tolerance.
int Differing(const RgbaImage& a, const RgbaImage& b, int tolerance) {
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); i += 4) {
        for (int c = 0; c < 3; c++) {
            if (std::abs(int(a.pixels[i + c]) - int(b.pixels[i + c])) > tolerance) {
                count++;
                break;
            }
        }
    }
    return count;
}

class Golden : public testing::TestWithParam<Case> {};

TEST_P(Golden, FrameMatchesCommittedPictures) {
    const Case& c = GetParam();
    SceneRunner runner(c.width, c.height, c.start);
    runner.RunFor(c.run);
    ASSERT_TRUE(TheScene().Built());
    // An override that Mesa ignored would only repeat the normal run.
    const bool powerOfTwo = std::getenv("FW_EXPECT_POWER_OF_TWO") != nullptr;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(TakesTexturesOfAnySize(version, extensions), !powerOfTwo) << version;
    if (powerOfTwo) {
        ASSERT_EQ(std::string(version).rfind("1.1", 0), 0u) << version;
        ASSERT_LT(TheScene().backgroundTexture->texture.coordScaleT,
                  1.0f); // drawn from a padded texture
    }
    TheScene().pulseTime = c.pulse;
    runner.Frame();
    RgbaImage frame = runner.Picture();
    bool update = std::getenv("FW_UPDATE_GOLDEN") != nullptr;
    // On CI the committed pictures are what is checked, never what is written.
    if (update && std::getenv("CI") != nullptr) {
        FAIL() << "FW_UPDATE_GOLDEN is refused when CI is set";
    }
    for (const Region& r : c.regions) {
        RgbaImage crop = Crop(frame, r.x, r.y, r.w, r.h);
        std::string path = GoldenPath(c, r);
        if (update) {
            ASSERT_TRUE(WritePng(path, crop)) << path;
            continue;
        }
        RgbaImage golden;
        ASSERT_TRUE(ReadPng(path, &golden)) << path << " (FW_UPDATE_GOLDEN=1 makes it)";
        ASSERT_EQ(golden.width, crop.width);
        ASSERT_EQ(golden.height, crop.height);
        // Rasterisers may differ on a few edge pixels; a moved frame or pivot, another blend
        // function or layer order changes far more.
        int differing = Differing(crop, golden, r.tolerance);
        EXPECT_LE(differing, r.w * r.h / 500)
            << c.name << " " << r.name << ": mean level " << MeanLevel(crop) << ", committed "
            << MeanLevel(golden);
        if (differing > r.w * r.h / 500) {
            WritePng(std::string(c.name) + "_" + r.name + "_actual.png", crop);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Times, Golden, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
