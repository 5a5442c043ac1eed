#include "scene/clock_math.h"
#include "scene/letterbox.h"

#include <gtest/gtest.h>

namespace {

void ExpectViewport(int w, int h, Viewport expected) {
    Viewport v = ComputeLetterbox(w, h);
    EXPECT_EQ(v.x, expected.x) << w << "x" << h;
    EXPECT_EQ(v.y, expected.y) << w << "x" << h;
    EXPECT_EQ(v.width, expected.width) << w << "x" << h;
    EXPECT_EQ(v.height, expected.height) << w << "x" << h;
}

TEST(Letterbox, FourByThreeFillsTheWindow) {
    ExpectViewport(1024, 768, {0, 0, 1024, 768});
    ExpectViewport(800, 600, {0, 0, 800, 600});
    ExpectViewport(1600, 1200, {0, 0, 1600, 1200});
}

TEST(Letterbox, WiderWindowsGetBarsLeftAndRightTruncated) {
    ExpectViewport(1920, 1080, {240, 0, 1440, 1080});
    ExpectViewport(1366, 768, {171, 0, 1024, 768});
    ExpectViewport(1280, 800, {106, 0, 1066, 800}); // bars of 106 and 108
    ExpectViewport(152, 112, {1, 0, 149, 112});
}

TEST(Letterbox, TallerWindowsGetBarsAboveAndBelow) {
    ExpectViewport(1280, 1024, {0, 32, 1280, 960});
    ExpectViewport(600, 800, {0, 175, 600, 450});
}

TEST(Letterbox, EmptyClientAreaGivesEmptyViewport) {
    ExpectViewport(0, 0, {0, 0, 0, 0});
    ExpectViewport(640, 0, {0, 0, 0, 0});
    ExpectViewport(0, 480, {0, 0, 0, 0});
}

TEST(Ring, MarkersSitOnTheRingTurnedByTheirAngle) {
    struct Case {
        int index;
        float x, y, angle;
    } cases[] = {{0, 514, 706, 0},
                 {15, 834, 386, 90},
                 {30, 514, 66, 180},
                 {45, 194, 386, 270},
                 {7, 728.12f, 623.81f, 42}};
    for (const Case& c : cases) {
        RingPlace p = MarkerPlace(c.index);
        EXPECT_NEAR(p.x, c.x, 0.01) << c.index;
        EXPECT_NEAR(p.y, c.y, 0.01) << c.index;
        EXPECT_EQ(p.angle, c.angle) << c.index;
    }
}

TEST(Pulse, OpacityFollowsHalfSineUpAndDown) {
    struct Case {
        float time, alpha;
    } cases[] = {{0, 1.0f}, {0.75f, 0.9707f}, {1.5f, 0.9f}, {3, 0.8f}, {4.5f, 0.9f}, {6, 1.0f}};
    for (const Case& c : cases) {
        float t = c.time;
        float p = AdvancePulse(&t, 0.04f);
        EXPECT_NEAR(OverlayAlpha(p), c.alpha, 0.0005) << c.time;
        EXPECT_FLOAT_EQ(t, c.time + 0.04f);
    }
    float t = 6.01f;
    float p = AdvancePulse(&t, 0.05f);
    EXPECT_EQ(OverlayAlpha(p), 1.0f);
    EXPECT_FLOAT_EQ(t, 0.05f); // a new period starts at 0 plus the frame step
}

TEST(Hands, AnglesFromLocalTime) {
    struct Case {
        int h, m, s;
        float minute, hour;
    } cases[] = {{3, 0, 0, 0, 90},   {6, 30, 0, 180, 195},          {15, 45, 30, 273, 472.75f},
                 {12, 0, 0, 0, 360}, {23, 59, 59, 359.9f, 719.99f}, {10, 8, 30, 51, 304.25f}};
    for (const Case& c : cases) {
        HandAngles a = ComputeHandAngles(c.h, c.m, c.s);
        EXPECT_NEAR(a.minute, c.minute, 0.001) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_NEAR(a.hour, c.hour, 0.01) << c.h << ":" << c.m << ":" << c.s;
    }
    // A second moves the minute hand a tenth of a degree.
    EXPECT_NEAR(ComputeHandAngles(1, 2, 4).minute - ComputeHandAngles(1, 2, 3).minute, 0.1, 1e-4);
}

} // namespace
