// The hack's command line as XScreenSaver's hacks take it, its frame interval, and the
// numbers of the -fps overlay.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/linux/fps_overlay.h"
#include "hosts/linux/hack_options.h"
#include "hosts/linux/music_lock.h"

namespace {

HackOptions Parse(std::vector<const char*> args, const char* screensaverWindow = nullptr) {
    args.insert(args.begin(), "fernwick");
    return ParseHackOptions(static_cast<int>(args.size()), args.data(), screensaverWindow);
}

TEST(HackOptions, WindowIdWinsOverRootAndTheDaemonsWindow) {
    for (auto args : std::vector<std::vector<const char*>>{{"--root", "--window-id", "0x2008cd"},
                                                           {"-window-id", "0x2008cd", "-root"}}) {
        HackOptions o = Parse(args, "0x400001");
        EXPECT_EQ(o.error, "");
        EXPECT_EQ(o.target, DrawTarget::WindowId);
        EXPECT_EQ(o.windowId, 0x2008cdu);
    }
}

TEST(HackOptions, RootTakesTheDaemonsWindowOrFallsBackToTheRoot) {
    HackOptions o = Parse({"-root"}, "0x400001");
    EXPECT_EQ(o.target, DrawTarget::WindowId);
    EXPECT_EQ(o.windowId, 0x400001u);
    for (const char* bad : {"", "nonsense", "0x", "-1", "0", "12abc"}) {
        o = Parse({"-root"}, bad);
        EXPECT_EQ(o.error, "") << bad;
        EXPECT_EQ(o.target, DrawTarget::Root) << bad;
    }
    // -window after -root: a window of its own, whatever the daemon hands over.
    o = Parse({"-root", "-window"}, "0x400001");
    EXPECT_EQ(o.target, DrawTarget::OwnWindow);
}

TEST(HackOptions, StandardOptionsWithOneDashOrTwo) {
    for (const char* dash : {"-", "--"}) {
        std::string display = std::string(dash) + "display";
        std::string fps = std::string(dash) + "fps";
        std::string delay = std::string(dash) + "delay";
        std::string install = std::string(dash) + "install";
        std::string visual = std::string(dash) + "visual";
        std::string noSound = std::string(dash) + "no-sound";
        HackOptions o = Parse({display.c_str(), ":3", fps.c_str(), delay.c_str(), "100000",
                               install.c_str(), visual.c_str(), "best", noSound.c_str()});
        EXPECT_EQ(o.error, "") << dash;
        EXPECT_EQ(o.display, ":3");
        EXPECT_TRUE(o.fps);
        EXPECT_EQ(o.delayUs, 100000);
        EXPECT_FALSE(o.sound);
        EXPECT_EQ(o.target, DrawTarget::OwnWindow);
    }
    EXPECT_FALSE(Parse({}).fps);
    EXPECT_EQ(Parse({}).delayUs, -1);
}

TEST(HackOptions, RefusedInput) {
    EXPECT_EQ(Parse({"-bogus"}).error, "fernwick: unknown option '-bogus' (see --help)");
    EXPECT_EQ(Parse({"root"}).error, "fernwick: unknown option 'root' (see --help)");
    EXPECT_EQ(Parse({"-delay"}).error, "fernwick: -delay needs microseconds");
    EXPECT_EQ(Parse({"-display"}).error, "fernwick: -display needs a value");
    EXPECT_EQ(Parse({"--window-id"}).error, "fernwick: --window-id needs a window id");
    for (const char* bad : {"fast", "-5", "+5", "10000001", "12x", ""}) {
        EXPECT_NE(Parse({"-delay", bad}).error, "") << bad;
    }
}

TEST(HackOptions, FrameIntervalIsTheSaversPaceOrTheLongerDelay) {
    HackOptions o;
    EXPECT_EQ(FrameIntervalMs(o), 34);
    o.delayUs = 0;
    EXPECT_EQ(FrameIntervalMs(o), 34);
    o.delayUs = 20000;
    EXPECT_EQ(FrameIntervalMs(o), 34);
    o.delayUs = 100000;
    EXPECT_EQ(FrameIntervalMs(o), 100);
    o.delayUs = 10000000;
    EXPECT_EQ(FrameIntervalMs(o), 10000);
}

TEST(FpsMeter, FramesAndLoadOverEachSecond) {
    FpsMeter m;
    EXPECT_EQ(m.FpsLine(), "FPS: 0.0");
    // 30 frames a second, a quarter of a core.
    for (int i = 0; i <= 30; i++) {
        m.Frame(100.0 + i / 30.0, 5.0 + 0.25 * i / 30.0);
    }
    EXPECT_NEAR(m.Fps(), 30.0, 0.01);
    EXPECT_NEAR(m.LoadPercent(), 25.0, 0.01);
    EXPECT_EQ(m.FpsLine(), "FPS: 30.0");
    EXPECT_EQ(m.LoadLine(), "Load: 25.0%");
    // A second of 10 frames follows: the numbers are the last second's only.
    for (int i = 1; i <= 10; i++) {
        m.Frame(101.0 + i / 10.0, 5.25 + 0.5 * i / 10.0);
    }
    EXPECT_NEAR(m.Fps(), 10.0, 0.01);
    EXPECT_NEAR(m.LoadPercent(), 50.0, 0.01);
}

TEST(MusicLock, OneScopePerDisplayWhateverTheScreen) {
    EXPECT_EQ(MusicLockScope(":0"), ":0");
    EXPECT_EQ(MusicLockScope(":0.1"), ":0");
    EXPECT_EQ(MusicLockScope("localhost:10.0"), "localhost:10");
    EXPECT_EQ(MusicLockScope("host.example:3"), "host.example:3");
    EXPECT_EQ(MusicLockScope("/tmp/launch/org.x:0"), "_tmp_launch_org.x:0");
}

} // namespace
