// The log start, the window geometry, the monitor covers and the OpenGL teardown of
// WM_DESTROY. The styles themselves are checked on real windows by the host scenarios.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "hosts/windows/monitor_cover.h"
#include "hosts/windows/saver_log.h"
#include "hosts/windows/window_geometry.h"
#include "hosts/windows/host_state.h"
#include "hosts/offscreen/offscreen_window.h"
#include "gl/window_surface.h"

namespace {

class InScratchDir : public ::testing::Test {
  protected:
    void SetUp() override {
        char tmpl[] = "/tmp/fw-host-log.XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        ASSERT_EQ(chdir(dir.c_str()), 0);
        logStarted = false;
    }
    void TearDown() override {
        ASSERT_EQ(chdir(previous), 0);
        std::remove((dir + "/logfile.txt").c_str());
        rmdir(dir.c_str());
        logStarted = false;
    }
    static long SizeOfLog() {
        struct stat st;
        return stat("logfile.txt", &st) == 0 ? static_cast<long>(st.st_size) : -1;
    }
    std::string dir;
    char previous[4096] = {};
};

TEST_F(InScratchDir, LogIsCreatedEmptyAndTruncated) {
    StartLogOnce();
    EXPECT_TRUE(logStarted);
    EXPECT_EQ(SizeOfLog(), 0);

    logStarted = false;
    { std::ofstream("logfile.txt") << "earlier text"; }
    StartLogOnce();
    EXPECT_EQ(SizeOfLog(), 0);
}

TEST_F(InScratchDir, LogStartsOncePerProcess) {
    StartLogOnce();
    { std::ofstream("logfile.txt") << "written after the start"; }
    StartLogOnce();
    EXPECT_EQ(SizeOfLog(), 23);
}

TEST_F(InScratchDir, UnwritableLogIsIgnored) {
    // A folder where the file would go cannot be opened for writing, not even by root.
    ASSERT_EQ(mkdir("logfile.txt", 0700), 0);
    StartLogOnce();
    EXPECT_TRUE(logStarted);
    struct stat st;
    ASSERT_EQ(stat("logfile.txt", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
}

TEST(WindowGeometry, ChildFillsTheParentsWindowRectangle) {
    SaverWindowGeometry g = ChooseWindowGeometry(true, ScreenRect{300, 200, 452, 312}, 1024, 768);
    EXPECT_NE(g.style & StyleChild, 0u);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 152);
    EXPECT_EQ(g.height, 112);
}

TEST(WindowGeometry, WithoutParentAWindowOverTheWholeScreen) {
    SaverWindowGeometry g = ChooseWindowGeometry(false, ScreenRect{1, 2, 3, 4}, 1920, 1080);
    EXPECT_EQ(g.style & StyleChild, 0u);
    EXPECT_EQ(g.x, 0);
    EXPECT_EQ(g.y, 0);
    EXPECT_EQ(g.width, 1920);
    EXPECT_EQ(g.height, 1080);
}

void ExpectRect(const ScreenRect& r, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    EXPECT_EQ(r.left, left);
    EXPECT_EQ(r.top, top);
    EXPECT_EQ(r.right, right);
    EXPECT_EQ(r.bottom, bottom);
}

TEST(MonitorCovers, OneMonitorGetsNoCover) {
    EXPECT_TRUE(ChooseCoverRects({}).empty());
    EXPECT_TRUE(ChooseCoverRects({{{0, 0, 1920, 1080}, true}}).empty());
}

TEST(MonitorCovers, EveryOtherMonitorIsCoveredWhole) {
    // Right of, left of (negative coordinates) and below the primary, in the system's order.
    std::vector<ScreenRect> covers = ChooseCoverRects({{{1920, 0, 3200, 1024}, false},
                                                       {{0, 0, 1920, 1080}, true},
                                                       {{-1280, -200, 0, 824}, false},
                                                       {{0, 1080, 800, 1680}, false}});
    ASSERT_EQ(covers.size(), 3u);
    ExpectRect(covers[0], 1920, 0, 3200, 1024);
    ExpectRect(covers[1], -1280, -200, 0, 824);
    ExpectRect(covers[2], 0, 1080, 800, 1680);
}

TEST(MonitorCovers, NothingIsPutOverThePrimaryScreen) {
    // A mirrored display, one that overlaps the primary, an empty one and a repeated one.
    std::vector<ScreenRect> covers = ChooseCoverRects({{{0, 0, 1024, 768}, true},
                                                       {{0, 0, 1024, 768}, false},
                                                       {{1000, 0, 1800, 600}, false},
                                                       {{1024, 0, 1024, 600}, false},
                                                       {{1024, 0, 1824, 600}, false},
                                                       {{1024, 0, 1824, 600}, false}});
    ASSERT_EQ(covers.size(), 1u);
    ExpectRect(covers[0], 1024, 0, 1824, 600);
    // Touching edges are no overlap.
    EXPECT_EQ(ChooseCoverRects({{{0, 0, 1024, 768}, true}, {{0, 768, 1024, 1536}, false}}).size(),
              1u);
}

TEST(Teardown, DeletesTheContextAndReleasesItsDeviceContext) {
    OffscreenWindow w(64, 48);
    WindowSurface surface(w.handle());
    surface.BeginFrame();
    ASSERT_TRUE(surface.MakeCurrent());
    ASSERT_TRUE(surface.HasContext());
    surface.EndFrame();

    surface.Release();
    EXPECT_FALSE(surface.HasContext());
    EXPECT_EQ(w.dcAcquired, 2);
    EXPECT_EQ(w.dcReleased, 2);
}

TEST(Teardown, WithoutASceneOnlyTheCurrentContextIsDropped) {
    OffscreenWindow w(16, 16);
    WindowSurface surface(w.handle());
    surface.Release();
    EXPECT_FALSE(surface.HasContext());
    EXPECT_EQ(w.dcAcquired, 1);
    EXPECT_EQ(w.dcReleased, 1);
}

} // namespace
