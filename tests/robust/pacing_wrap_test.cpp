// The frame loop with the millisecond counter injected near its wrap, built for Windows:
// frames keep their pace and time step across the roll-over from 0xFFFFFFFF to 0.
#include <vector>

#include <gtest/gtest.h>

#include "hosts/windows/frame_loop.h"
#include "hosts/windows/host_state.h"
#include "seams/tick_counter.h"

namespace {

uint32_t ticks = 0;
uint32_t tickStep = 0; // the counter moves this much at every reading
int passesLeft = 0;
std::vector<float> steps;

bool TakeMessage(void*) {
    return --passesLeft <= 0;
}
bool NeverDestroyed(void*) {
    return false;
}
void RecordFrame(void*, float step) {
    steps.push_back(step);
}

void RunLoop(uint32_t start, uint32_t step, int passes) {
    ticks = start;
    tickStep = step;
    passesLeft = passes;
    steps.clear();
    FrameLoopOps ops = {TakeMessage, NeverDestroyed, RecordFrame, nullptr};
    RunFrameLoop(ops);
}

} // namespace

uint32_t ReadTickCount() {
    uint32_t now = ticks;
    ticks += tickStep;
    return now;
}

TEST(PacingNearWrap, FramesKeepTheirStepAcrossTheRollOver) {
    // Each pass reads the counter twice when a frame is due, once otherwise: 10 ms a read.
    RunLoop(0xFFFFFFFFu - 200, 10, 60);
    ASSERT_GE(steps.size(), 10u);
    for (float s : steps) {
        EXPECT_GE(s, 0.034f);
        EXPECT_LE(s, 0.05f);
    }
}

TEST(PacingNearWrap, ALongStallAcrossTheWrapIsClampedNotLost) {
    RunLoop(0xFFFFFFF0u, 5000, 4); // every reading jumps five seconds
    ASSERT_FALSE(steps.empty());
    for (float s : steps) {
        EXPECT_FLOAT_EQ(s, 0.1f);
    }
}

TEST(PacingNearWrap, ACounterStandingStillDrawsNothing) {
    RunLoop(0xFFFFFFFFu, 0, 100);
    EXPECT_TRUE(steps.empty());
}
