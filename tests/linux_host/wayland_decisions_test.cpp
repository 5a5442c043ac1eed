// The Wayland host's portable decisions: which display server, the buffer size on scaled
// outputs, and how far the pointer may move.
#include <gtest/gtest.h>

#include "hosts/linux/hack_options.h"
#include "hosts/linux/host_choice.h"
#include "hosts/wayland/surface_size.h"

namespace {

HackOptions Parse(std::initializer_list<const char*> args) {
    std::vector<const char*> argv = {"fernwick"};
    argv.insert(argv.end(), args);
    return ParseHackOptions(static_cast<int>(argv.size()), argv.data(), nullptr);
}

} // namespace

TEST(HostChoice, WaylandForItsOptionsAndForAWindowOfItsOwnWithoutX11) {
    EXPECT_EQ(ChooseHost(Parse({"--overlay"}), nullptr, ":0"), LinuxHost::Wayland);
    EXPECT_EQ(ChooseHost(Parse({"--background"}), "wayland-1", ":0"), LinuxHost::Wayland);
    EXPECT_EQ(ChooseHost(Parse({}), "wayland-1", nullptr), LinuxHost::Wayland);
    EXPECT_EQ(ChooseHost(Parse({}), "wayland-1", ""), LinuxHost::Wayland);
    // With DISPLAY set XWayland runs the hack as before; the X11 targets are always X11.
    EXPECT_EQ(ChooseHost(Parse({}), "wayland-1", ":0"), LinuxHost::X11);
    EXPECT_EQ(ChooseHost(Parse({}), nullptr, nullptr), LinuxHost::X11);
    EXPECT_EQ(ChooseHost(Parse({"--root"}), "wayland-1", nullptr), LinuxHost::X11);
    EXPECT_EQ(ChooseHost(Parse({"--window-id", "0x400001"}), "wayland-1", nullptr), LinuxHost::X11);
}

TEST(HostChoice, BackgroundIsSilentUnlessSoundIsAsked) {
    EXPECT_FALSE(Parse({"--background"}).sound);
    EXPECT_TRUE(Parse({"--background", "--sound"}).sound);
    EXPECT_TRUE(Parse({"-sound", "-background"}).sound);
    EXPECT_TRUE(Parse({"--overlay"}).sound);
    EXPECT_FALSE(Parse({"--overlay", "--no-sound"}).sound);
}

TEST(BufferSize, IntegerScaleMultipliesTheLogicalSize) {
    BufferSize b = ComputeBufferSize(640, 360, 2, 0);
    EXPECT_EQ(b.width, 1280);
    EXPECT_EQ(b.height, 720);
    b = ComputeBufferSize(1024, 768, 0, 0); // a scale never sent counts as 1
    EXPECT_EQ(b.width, 1024);
    EXPECT_EQ(b.height, 768);
}

TEST(BufferSize, FractionalScaleWinsAndRoundsHalfUp) {
    // 1.5: 1707 logical pixels are 2560.5, rounded half away from zero as the protocol says.
    BufferSize b = ComputeBufferSize(1707, 960, 2, 180);
    EXPECT_EQ(b.width, 2561);
    EXPECT_EQ(b.height, 1440);
    // 1.25: 1365.5 rounds up.
    b = ComputeBufferSize(1092, 614, 2, 150);
    EXPECT_EQ(b.width, 1365);
    EXPECT_EQ(b.height, 768);
    b = ComputeBufferSize(1093, 1, 1, 150);
    EXPECT_EQ(b.width, 1366);
    EXPECT_EQ(b.height, 1);
}

TEST(BufferSize, NothingBeforeTheCompositorGivesASize) {
    BufferSize b = ComputeBufferSize(0, 768, 1, 0);
    EXPECT_EQ(b.width, 0);
    EXPECT_EQ(b.height, 0);
}

TEST(PointerSlack, AFewPixelsAreATwitchMoreEndTheSaver) {
    EXPECT_FALSE(PointerMovedAway(100, 100, 100, 100));
    EXPECT_FALSE(PointerMovedAway(100, 100, 104, 100));
    EXPECT_FALSE(PointerMovedAway(100, 100, 102.5, 102.5)); // 3.5 px diagonally
    EXPECT_TRUE(PointerMovedAway(100, 100, 104.1, 100));
    EXPECT_TRUE(PointerMovedAway(100, 100, 97, 97));
    EXPECT_TRUE(PointerMovedAway(0, 0, 0, -30));
}
