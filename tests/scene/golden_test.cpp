// Frames of the render tool at fixed local times, compared crop by crop with committed
// pictures. FW_UPDATE_GOLDEN=1 writes the pictures instead (after a deliberate change), but
// not when CI is set.
#include <cstdio>
#include <ostream>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/scene_objects.h"
#include "tools/render/scene_runner.h"

namespace {

struct Region {
    const char* name;
    int x, y, w, h; // picture pixels of the 1024 x 768 frame, y from the top
};

// The figures' niches, the hands over the centre, and the bottom of the ring.
const Region topLeft{"top_left", 0, 0, 200, 230};
const Region bottomLeft{"bottom_left", 0, 520, 200, 248};
const Region bottomRight{"bottom_right", 810, 520, 214, 248};
const Region topRight{"top_right", 820, 0, 204, 230};
const Region hands{"hands", 402, 268, 220, 220};
const Region ringBottom{"ring_bottom", 330, 640, 370, 110};

struct Case {
    const char* name;
    LocalTime start;
    double run;
    float pulse; // pulse position for the final frame
    std::vector<Region> regions;
};

const Case cases[] = {
    // The figure of second 30 at rest, markers 0 to 30 lit, darkest overlay.
    {"t100830", {10, 8, 30}, 3.0, 0.0f, {bottomRight, hands, ringBottom}},
    // The figure of second 15 mid-play, the top-left one at rest; brightest overlay.
    {"t100814", {10, 8, 14}, 1.3, 3.0f, {bottomLeft, topLeft}},
    // The ring going dark, the figure of second 0 starting, the hands near midnight.
    {"t235958", {23, 59, 58}, 2.15, 1.5f, {topLeft, ringBottom, hands, topRight}},
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

std::string GoldenPath(const Case& c, const Region& r) {
    const char* src = std::getenv("FW_SOURCE_DIR");
    return std::string(src ? src : ".") + "/tests/scene/golden/" + c.name + "_" + r.name + ".png";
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
    SceneRunner runner(1024, 768, c.start);
    runner.RunFor(c.run);
    ASSERT_TRUE(sceneBuilt);
    pulseTime = c.pulse;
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
        int differing = Differing(crop, golden, 12);
        EXPECT_LE(differing, r.w * r.h / 500) << c.name << " " << r.name;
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
