#include "hosts/windows/frame_loop.h"

#include <vector>

#include <gtest/gtest.h>

#include "hosts/windows/host_state.h"
#include "seams/tick_counter.h"

namespace {

TEST(FramePacing, GateAndClamp) {
    float step = -1.0f;
    EXPECT_FALSE(FrameDue(1000, 1000, &step));
    EXPECT_FALSE(FrameDue(1000, 1033, &step));
    EXPECT_EQ(step, -1.0f);
    ASSERT_TRUE(FrameDue(1000, 1034, &step));
    EXPECT_EQ(step, 0.034f);
    ASSERT_TRUE(FrameDue(1000, 1100, &step));
    EXPECT_EQ(step, 0.1f);
    ASSERT_TRUE(FrameDue(1000, 1250, &step));
    EXPECT_EQ(step, 0.1f);
}

TEST(FramePacing, ElapsedTimeSurvivesTheCounterWrap) {
    float step = 0.0f;
    EXPECT_FALSE(FrameDue(0xFFFFFFF0u, 0x00000011u, &step)); // 33 ms across the wrap
    ASSERT_TRUE(FrameDue(0xFFFFFFF0u, 0x00000012u, &step));  // 34 ms
    EXPECT_EQ(step, 0.034f);
    ASSERT_TRUE(FrameDue(0xFFFFFF00u, 0x00000100u, &step)); // 512 ms
    EXPECT_EQ(step, 0.1f);
    // A counter read that went backwards is not a frame.
    EXPECT_FALSE(FrameDue(5000, 4000, &step));
}

// A scripted loop: each pass may carry a message (advancing the clock first), and a draw
// records its time step and may itself take time.
struct Script {
    std::vector<uint32_t> advanceBeforePass;
    size_t pass = 0;
    size_t quitAt = 0;
    bool destroyed = false;
    size_t destroyAt = SIZE_MAX;
    uint32_t drawCost = 0;
};
Script* script = nullptr;
std::vector<float> drawn;
std::vector<size_t> drawnAtPass;

bool TakeMessage(void* context) {
    Script* s = static_cast<Script*>(context);
    size_t pass = s->pass++;
    if (pass < s->advanceBeforePass.size()) {
        AdvanceTickCount(s->advanceBeforePass[pass]);
    }
    if (pass == s->destroyAt) {
        s->destroyed = true;
    }
    return pass == s->quitAt;
}

bool Destroyed(void* context) {
    return static_cast<Script*>(context)->destroyed;
}

void Draw(void*, float step) {
    drawn.push_back(step);
    drawnAtPass.push_back(script->pass - 1);
    AdvanceTickCount(script->drawCost);
}

void RunScript(Script& s) {
    script = &s;
    drawn.clear();
    drawnAtPass.clear();
    RunFrameLoop(FrameLoopOps{TakeMessage, Destroyed, Draw, &s});
}

TEST(FrameLoop, FramesComeOnlyOnDuePasses) {
    SetTickCount(0xFFFFFF00u); // wraps during the run
    Script s;
    s.advanceBeforePass = {10, 23, 1, 33, 1, 250, 5};
    s.quitAt = 7;
    RunScript(s);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawnAtPass, (std::vector<size_t>{2, 4, 5}));
    EXPECT_EQ(drawn[0], 0.034f);
    EXPECT_EQ(drawn[1], 0.034f);
    EXPECT_EQ(drawn[2], 0.1f);
}

TEST(FrameLoop, DrawingTimeCountsTowardTheNextStep) {
    SetTickCount(0);
    Script s;
    s.advanceBeforePass = {40, 0, 0};
    s.drawCost = 150; // the first frame builds the scene slowly
    s.quitAt = 2;
    RunScript(s);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0], 0.04f);
    EXPECT_EQ(drawn[1], 0.1f);
}

TEST(FrameLoop, NoFrameAfterDestroyOrOnThePassThatTakesQuit) {
    SetTickCount(0);
    Script s;
    s.advanceBeforePass = {50, 50, 50};
    s.destroyAt = 1;
    s.quitAt = 2;
    RunScript(s);
    EXPECT_EQ(drawnAtPass, (std::vector<size_t>{0}));

    Script q;
    q.advanceBeforePass = {50};
    q.quitAt = 0;
    RunScript(q);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(q.pass, 1u);
}

} // namespace
