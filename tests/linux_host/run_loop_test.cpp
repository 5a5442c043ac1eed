// The hack's one run loop over a window system's table, with the display and the scene
// faked and the tick counter driven by the fake's waits: which surfaces each frame draws
// on with which step, where the letterbox moves, when the music lets go and comes back,
// and the one teardown however the run ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "hosts/linux/hack_scene.h"
#include "hosts/linux/run_loop.h"
#include "seams/tick_counter.h"

namespace {

std::vector<std::string> trail;
bool built = false;
bool music = false;
volatile std::sig_atomic_t stop = 0;

struct FakeSurface final : Surface {
    FakeSurface(const char* name, int w, int h) : name(name), width(w), height(h) {}
    bool MakeCurrent() override { return true; }
    void Present() override { trail.push_back(std::string("present ") + name); }
    void SizeInPixels(int* w, int* h) override {
        *w = width;
        *h = height;
    }
    void Release() override { trail.push_back(std::string("release ") + name); }
    const char* name;
    int width;
    int height;
};

FakeSurface left("left", 1024, 768);
FakeSurface right("right", 800, 600);

// The display: which surfaces want frames, and what its updates and waits do.
std::vector<Surface*> ready;
bool askOnce = false; // a surface drawn on wants no frame until it is asked again
int updatesLeft = 0;
WindowState lastUpdate = WindowState::Ended;
void (*onEndlessWait)() = nullptr;
int frameCostMs = 0;        // each frame moves the clock this far
bool signalOnFrame = false; // each frame brings an ending signal...
bool signalPending = false; // ...that gets in at the next look

const WindowSystem fakeWindows = {
    [](const HackOptions&) { return true; },
    [] { return std::string("fake"); },
    [] { return --updatesLeft > 0 ? WindowState::Running : lastUpdate; },
    [](int ms, const sigset_t*) {
        if (signalPending) {
            stop = 1;
        }
        if (ms < 0) {
            trail.push_back("wait for the display");
            onEndlessWait();
        } else {
            AdvanceTickCount(static_cast<uint32_t>(ms));
        }
        return true;
    },
    [](std::vector<Surface*>* out) { *out = ready; },
    [](Surface* s) {
        if (askOnce) {
            ready.erase(std::find(ready.begin(), ready.end(), s));
        }
    },
    [] { trail.push_back("first shown"); },
    [] { trail.push_back("close"); }};

int RunFor(int updates, WindowState end) {
    trail.clear();
    built = music = false;
    stop = 0;
    SetTickCount(0);
    updatesLeft = updates;
    lastUpdate = end;
    HackRun run;
    run.stop = &stop;
    return RunHackLoop(fakeWindows, run);
}

} // namespace

// The scene as the loop sees it.
bool SceneBuilt() {
    return built;
}
void DrawSceneOn(Surface& surface, float step) {
    trail.push_back("step " + std::to_string(static_cast<int>(step * 1000 + 0.5f)));
    built = music = true;
    surface.Present();
    AdvanceTickCount(static_cast<uint32_t>(frameCostMs));
    signalPending = signalOnFrame;
}
void ReshapeScene(int width, int height) {
    trail.push_back("letterbox " + std::to_string(width) + "x" + std::to_string(height));
}
void ReleaseSceneAndSurface() {
    trail.push_back("release scene");
    built = music = false;
}
bool SceneMusicOn() {
    return music;
}
void AdvanceMusicAlone(float) {}
void ReleaseMusic() {
    trail.push_back("music off at " + std::to_string(ReadTickCount()));
    music = false;
}
void TakeMusicAgain() {
    trail.push_back("music on");
    music = true;
}

TEST(RunLoop, OneSceneOnEveryReadyOutputTheStepOnTheFirstAndOneTeardown) {
    ready = {&left, &right};
    // Updates: frame, wait, frame, wait, then the end.
    EXPECT_EQ(RunFor(5, WindowState::Ended), 0);
    std::vector<std::string> expected = {
        // The scene is built on the first output with its size, then drawn on the second.
        "step 34",
        "present left",
        "first shown",
        "letterbox 800x600",
        "step 0",
        "present right",
        "letterbox 1024x768",
        "step 34",
        "present left",
        "letterbox 800x600",
        "step 0",
        "present right",
        "release scene",
        "close"};
    EXPECT_EQ(trail, expected);
    // A failing display ends the same way, with status 1.
    EXPECT_EQ(RunFor(1, WindowState::Failed), 1);
    EXPECT_EQ(trail, (std::vector<std::string>{"release scene", "close"}));
    // Frames slower than the interval: a signal waiting since the first still ends the run
    // after it, not when the display ends.
    ready = {&left};
    frameCostMs = 50;
    signalOnFrame = true;
    EXPECT_EQ(RunFor(100, WindowState::Ended), 0);
    frameCostMs = 0;
    signalOnFrame = signalPending = false;
    EXPECT_EQ(trail, (std::vector<std::string>{"step 34", "present left", "first shown",
                                               "release scene", "close"}));
}

TEST(RunLoop, MusicLetsGoAfterThreeQuietSecondsAndComesBackWithAFrame) {
    // Each output wants one frame, then none until the compositor asks again, which it
    // does once the loop sleeps without a limit.
    askOnce = true;
    ready = {&left};
    onEndlessWait = [] {
        ready = {&left};
        updatesLeft = 3; // a wait, a frame, the end
    };
    EXPECT_EQ(RunFor(1000, WindowState::Ended), 0);
    askOnce = false;
    // The music streams on alone for 3 s after the last frame (34 ms steps: at 3060).
    std::vector<std::string> expected = {
        "step 34",  "present left", "first shown",  "music off at 3060", "wait for the display",
        "music on", "step 34",      "present left", "release scene",     "close"};
    EXPECT_EQ(trail, expected);
}
