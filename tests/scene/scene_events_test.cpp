// The scene's clock events, driven through DrawFrame with a simulated local clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gl/window_surface.h"
#include "scene/clock_math.h"
#include "scene/scene.h"
#include "scene/scene.h"
#include "scene/scene_tables.h"
#include "hosts/offscreen/scene_runner.h"

namespace {

// The scene of the runner alive now.
Scene& TheScene() {
    return SceneRunner::Active()->scene;
}

int ShownFrame(const AnimSprite& s) {
    return (*s.selectedSteps)[s.currentStep].frameIndex + 1;
}
int MarkerFrame(int i) {
    return ShownFrame(*TheScene().secondMarkers[i]);
}

// Frames until the simulated clock shows the given second of the day.
void RunUntil(SceneRunner& r, long long secondsOfDay, long long startSecondsOfDay) {
    while (startSecondsOfDay + static_cast<long long>(r.elapsed + r.frameStep) < secondsOfDay) {
        r.Frame();
    }
    r.Frame();
}

TEST(SceneSetup, MarkersUpToTheCurrentSecondAreLit) {
    for (int second : {0, 30, 59}) {
        SceneRunner r(64, 48, LocalTime{9, 5, second});
        r.Frame();
        ASSERT_TRUE(TheScene().Built());
        for (int i = 0; i < MarkerCount; i++) {
            EXPECT_EQ(MarkerFrame(i), i <= second ? 11 : 1)
                << "second " << second << " marker " << i;
            EXPECT_EQ(TheScene().secondMarkers[i]->playing, 0);
        }
        for (AnimSprite* f :
             {TheScene().figureTopLeft.get(), TheScene().figureBottomLeft.get(),
              TheScene().figureBottomRight.get(), TheScene().figureTopRight.get()}) {
            EXPECT_EQ(ShownFrame(*f), 1);
        }
        EXPECT_EQ(TheScene().figureTopLeft->playing, second == 0 ? 1 : 0); // second 0 plays at once
        EXPECT_EQ(TheScene().figureBottomRight->playing, second == 30 ? 1 : 0);
    }
}

TEST(SceneSetup, WideWindowShowsThePictureCentredBetweenBlackBars) {
    // 1280 x 800 is wider than 4:3: the 1066 x 800 picture, black on both sides.
    SceneRunner r(1280, 800, LocalTime{9, 5, 30});
    r.Frame();
    ASSERT_TRUE(TheScene().Built());
    int first = r.window.width;
    int last = -1;
    for (int y = 0; y < r.window.height; y++) {
        for (int x = 0; x < r.window.width; x++) {
            const uint8_t* p = r.window.PresentedPixel(x, y);
            if (p[0] != 0 || p[1] != 0 || p[2] != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    const int left = first;
    const int right = r.window.width - 1 - last;
    EXPECT_EQ(last - first + 1, 1066);
    EXPECT_GT(left, 100);
    EXPECT_LE(std::abs(left - right), 2) << "bars of " << left << " and " << right;
    // The picture reaches the top and the bottom rows.
    bool topDrawn = false;
    bool bottomDrawn = false;
    for (int x = first; x <= last; x++) {
        topDrawn |= r.window.PresentedPixel(x, r.window.height - 1)[0] != 0;
        bottomDrawn |= r.window.PresentedPixel(x, 0)[0] != 0;
    }
    EXPECT_TRUE(topDrawn && bottomDrawn);
}

// Whether any pixel inside the box around a point of the virtual screen differs.
bool BoxChanged(const std::vector<uint8_t>& a, const OffscreenWindow& w, float x, float y,
                float half) {
    const float scale = float(w.width) / 1024.0f;
    const int x0 = std::max(0, int((x - half) * scale));
    const int x1 = std::min(w.width - 1, int((x + half) * scale));
    const int y0 = std::max(0, int((y - half) * scale));
    const int y1 = std::min(w.height - 1, int((y + half) * scale));
    for (int py = y0; py <= y1; py++) {
        for (int px = x0; px <= x1; px++) {
            const size_t at = (size_t(py) * w.width + px) * 4;
            if (std::memcmp(&a[at], w.PresentedPixel(px, py), 3) != 0) {
                return true;
            }
        }
    }
    return false;
}

TEST(SceneFrameOrder, MarkersShowTheirStepBeforeTheUpdateFiguresAfterIt) {
    // From second 15 marker 15 lights up and the bottom-left figure plays. A marker is drawn
    // before it is updated, so its picture changes one frame after its step; a figure is
    // updated first, so its picture changes with its step. The overlay's pulse is held
    // still, so that only the sprites change these parts of the picture.
    SceneRunner r(256, 192, LocalTime{9, 5, 14});
    TheScene().pulseTime = 0.0f;
    r.Frame();
    r.SkipSeconds(0.9);
    const RingPlace marker = MarkerPlace(15);
    const FigureTable& figure = figureTables[1];
    std::vector<uint8_t> before = r.window.frontBuffer;
    int markerShown = MarkerFrame(15);
    int figureShown = ShownFrame(*TheScene().figureBottomLeft);
    bool markerStepped = false;
    int markerChanges = 0;
    int figureChanges = 0;
    for (int n = 0; n < 36; n++) {
        TheScene().pulseTime = 0.0f;
        r.Frame();
        const bool markerPicture = BoxChanged(before, r.window, marker.x, marker.y, 16);
        const bool figurePicture = BoxChanged(before, r.window, figure.x, figure.y, 95);
        EXPECT_EQ(markerPicture, markerStepped) << "frame " << n;
        EXPECT_EQ(figurePicture, ShownFrame(*TheScene().figureBottomLeft) != figureShown)
            << "frame " << n;
        markerChanges += markerPicture;
        figureChanges += figurePicture;
        markerStepped = MarkerFrame(15) != markerShown;
        markerShown = MarkerFrame(15);
        figureShown = ShownFrame(*TheScene().figureBottomLeft);
        before = r.window.frontBuffer;
    }
    EXPECT_EQ(markerChanges, 9); // frames 1, 3, 4 ... 11
    EXPECT_GE(figureChanges, 10);
}

TEST(SceneEvents, FirstFrameIsNoSecondChange) {
    SceneRunner r(64, 48, LocalTime{9, 5, 10});
    r.Frame();
    EXPECT_EQ(TheScene().secondMarkers[10]->playing, 0);
    EXPECT_EQ(TheScene().lastSecond, 10);
    RunUntil(r, 9 * 3600 + 5 * 60 + 11, 9 * 3600 + 5 * 60 + 10);
    EXPECT_EQ(TheScene().secondMarkers[11]->playing, 1);
    EXPECT_EQ(TheScene().secondMarkers[11]->currentAnimation, 0);
    r.RunFor(0.6); // 10 steps, one per frame
    EXPECT_EQ(TheScene().secondMarkers[11]->playing, 0);
    EXPECT_EQ(MarkerFrame(11), 11);
}

int calls = 0;
LocalTime TenThenEleven() {
    return LocalTime{9, 5, calls++ == 0 ? 10 : 11};
}

TEST(SceneEvents, SecondChangingDuringTheFirstFrameLeavesItsMarkerDark) {
    SceneRunner r(64, 48, LocalTime{9, 5, 10});
    calls = 0;
    SetLocalTimeSource(TenThenEleven);
    r.Frame(); // setup reads 10, the frame reads 11
    EXPECT_EQ(TheScene().secondMarkers[11]->playing, 0);
    EXPECT_EQ(MarkerFrame(11), 1);
    EXPECT_EQ(MarkerFrame(10), 11);
}

TEST(SceneEvents, SkippedSecondsStayDark) {
    SceneRunner r(64, 48, LocalTime{9, 5, 20});
    r.Frame();
    r.SkipSeconds(2.0);
    r.Frame(); // second 22
    EXPECT_EQ(TheScene().secondMarkers[21]->playing, 0);
    EXPECT_EQ(MarkerFrame(21), 1);
    EXPECT_EQ(TheScene().secondMarkers[22]->playing, 1);
}

TEST(SceneEvents, MinuteStartDarkensTheRingAndRelightsMarkerZero) {
    const long long start = 9 * 3600 + 5 * 60 + 57;
    SceneRunner r(64, 48, LocalTime{9, 5, 57});
    r.Frame();
    r.SkipSeconds(1.0); // second 58 seen, 59 never seen
    r.Frame();
    RunUntil(r, start + 3, start); // 09:06:00
    for (int i = 1; i < MarkerCount; i++) {
        EXPECT_EQ(TheScene().secondMarkers[i]->currentAnimation, 1) << i;
        EXPECT_EQ(TheScene().secondMarkers[i]->playing, 1) << i;
    }
    // The skipped marker 59 plays go-dark too: from frame 11 down.
    EXPECT_EQ(MarkerFrame(59), 11);
    EXPECT_EQ(TheScene().secondMarkers[0]->currentAnimation, 0);
    EXPECT_EQ(MarkerFrame(0), 1); // light-up restarts from frame 1
    EXPECT_EQ(TheScene().figureTopLeft->playing, 1);
    r.RunFor(0.5);
    for (int i = 1; i < MarkerCount; i++) {
        EXPECT_EQ(MarkerFrame(i), 1) << i;
    }
    EXPECT_EQ(MarkerFrame(0), 11);
}

TEST(SceneEvents, SkippedSecondZeroKeepsTheRingLit) {
    SceneRunner r(64, 48, LocalTime{9, 5, 58});
    r.Frame();
    r.SkipSeconds(3.0);
    r.Frame(); // 09:06:01
    EXPECT_EQ(TheScene().secondMarkers[30]->currentAnimation, 0);
    EXPECT_EQ(MarkerFrame(30), 11);
    EXPECT_EQ(TheScene().secondMarkers[1]->playing, 1);
    EXPECT_EQ(TheScene().figureTopLeft->playing, 0);
}

TEST(SceneEvents, QuarterTriggersOncePerQuarterSecond) {
    SceneRunner r(64, 48, LocalTime{9, 5, 15});
    r.Frame();
    EXPECT_EQ(TheScene().figureBottomLeft->playing, 1); // starts on a quarter: plays at once
    EXPECT_TRUE(TheScene().quarterFired);
    r.RunFor(0.5); // more frames in second 15 do not restart it
    EXPECT_GT(TheScene().figureBottomLeft->currentStep, 5);

    r.SkipSeconds(15.0);
    r.Frame(); // straight from 15 to 30: no frame cleared the trigger
    EXPECT_EQ(TheScene().figureBottomRight->playing, 0);
    r.RunFor(1.0); // second 31 clears it
    EXPECT_FALSE(TheScene().quarterFired);
    r.RunFor(5.0);
    EXPECT_EQ(TheScene().figureBottomLeft->playing, 0);
    EXPECT_EQ(ShownFrame(*TheScene().figureBottomLeft), 25); // rests on its last frame
    r.SkipSeconds(9.0);
    r.RunFor(0.5); // 45
    EXPECT_EQ(TheScene().figureTopRight->playing, 1);
}

LocalTime LeapSecond() {
    return LocalTime{23, 59, 60};
}

TEST(SceneEvents, LeapSecondCountsAsFiftyNine) {
    SceneRunner r(64, 48, LocalTime{23, 59, 58});
    r.Frame();
    SetLocalTimeSource(LeapSecond);
    r.Frame();
    r.Frame();
    EXPECT_EQ(TheScene().lastSecond, 59);
    EXPECT_EQ(TheScene().secondMarkers[59]->playing, 1);
}

TEST(SceneSetupFailure, FramesWithoutAContextTouchNothing) {
    // The pixel format, the context and making it current refused in turn: setup is tried
    // on the first frame only.
    for (int refuse = 0; refuse < 3; refuse++) {
        OffscreenWindow w(64, 48);
        (refuse == 0   ? w.refusePixelFormat
         : refuse == 1 ? w.refuseContext
                       : w.refuseCurrent) = true;
        WindowSurface surface(w.handle());
        RendererGl11 renderer;
        Scene scene(surface, renderer);
        for (int i = 0; i < 3; i++) {
            scene.DrawFrame(0.034f);
        }
        EXPECT_TRUE(scene.Started());
        EXPECT_FALSE(scene.Built());
        EXPECT_FALSE(surface.HasContext());
        EXPECT_FALSE(scene.musicPlayer);
        EXPECT_EQ(w.pixelFormatRequests, 1) << refuse;
        EXPECT_EQ(w.contextRequests, refuse == 0 ? 0 : 1) << refuse;
        EXPECT_EQ(w.presentCount, 0);
        EXPECT_EQ(w.dcAcquired, 3);
        EXPECT_EQ(w.dcReleased, 3);
        scene.Release();
    }
}

TEST(SceneSetupFailure, EmptyClientAreaBuildsOnceAndGoesOn) {
    OffscreenWindow w(0, 0);
    WindowSurface surface(w.handle());
    RendererGl11 renderer;
    Scene scene(surface, renderer);
    for (int i = 0; i < 3; i++) {
        scene.DrawFrame(0.034f);
    }
    EXPECT_TRUE(scene.Built());
    EXPECT_TRUE(surface.HasContext());
    EXPECT_EQ(w.contextRequests, 1);
    EXPECT_EQ(w.presentCount, 3);
    scene.Release();
    EXPECT_FALSE(surface.HasContext());
}

} // namespace
