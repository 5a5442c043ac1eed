#include "hosts/windows/saver_input.h"

#include <gtest/gtest.h>

#include "hosts/windows/monitor_cover.h"
#include "hosts/windows/win_messages.h"
#include "hosts/windows/host_state.h"

namespace {

intptr_t At(int x, int y) {
    return static_cast<intptr_t>((y & 0xFFFF) << 16 | (x & 0xFFFF));
}

class ClosingInput : public ::testing::Test {
  protected:
    void SetUp() override {
        runMode = RunMode::Saver;
        sceneStarted = false;
        mouseRef = {-1, -1};
    }
    void TearDown() override {
        runMode = RunMode::None;
        sceneStarted = false;
        mouseRef = {-1, -1};
    }
    static bool Closes(uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
        InputDecision d = DecideSaverMessage(message, wParam, lParam);
        return d.postClose;
    }
};

TEST_F(ClosingInput, InputBeforeTheFirstFrameIsSwallowedAndNotRemembered) {
    for (uint32_t m : {winmsg::KeyDown, winmsg::LButtonDown, winmsg::RButtonDown,
                       winmsg::MButtonDown, winmsg::MouseMove}) {
        InputDecision d = DecideSaverMessage(m, 0, At(7, 9));
        EXPECT_FALSE(d.postClose) << m;
        EXPECT_FALSE(d.defaultProcessing) << m;
    }
    EXPECT_EQ(mouseRef.x, -1);
    EXPECT_EQ(mouseRef.y, -1);
    // Once the scene runs, the first move seen is the reference, not the earlier one.
    sceneStarted = true;
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, At(100, 200)));
    EXPECT_EQ(mouseRef.x, 100);
    EXPECT_EQ(mouseRef.y, 200);
}

TEST_F(ClosingInput, KeysAndButtonsCloseOnceTheSceneStarted) {
    sceneStarted = true;
    for (uint32_t m :
         {winmsg::KeyDown, winmsg::LButtonDown, winmsg::RButtonDown, winmsg::MButtonDown}) {
        InputDecision d = DecideSaverMessage(m, 0, 0);
        EXPECT_TRUE(d.postClose) << m;
        EXPECT_FALSE(d.defaultProcessing) << m;
    }
    // System keys (Alt combinations, F10), button releases and the wheel are not closing input.
    for (uint32_t m : {winmsg::SysKeyDown, winmsg::LButtonUp, winmsg::MouseWheel}) {
        InputDecision d = DecideSaverMessage(m, 0, 0);
        EXPECT_FALSE(d.postClose) << m;
        EXPECT_TRUE(d.defaultProcessing) << m;
    }
}

TEST_F(ClosingInput, OnePixelAwayFromTheFirstPositionCloses) {
    sceneStarted = true;
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, At(10, 20)));
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, At(10, 20)));
    EXPECT_TRUE(Closes(winmsg::MouseMove, 0, At(11, 20)));
    EXPECT_TRUE(Closes(winmsg::MouseMove, 0, At(10, 19)));
    // The reference is recorded once and never moves.
    EXPECT_EQ(mouseRef.x, 10);
    EXPECT_EQ(mouseRef.y, 20);
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, At(10, 20)));
}

TEST_F(ClosingInput, CoordinatesAreUnsigned16BitHalves) {
    sceneStarted = true;
    // A position left of or above the window arrives as 0xFFFF, not as -1, so it is a
    // real reference and not "nothing recorded".
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, At(-1, -1)));
    EXPECT_EQ(mouseRef.x, 0xFFFF);
    EXPECT_EQ(mouseRef.y, 0xFFFF);
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, At(0xFFFF, 0xFFFF)));
    EXPECT_TRUE(Closes(winmsg::MouseMove, 0, At(0, 0xFFFF)));
    // Bits above the low 32 of lParam play no part.
    mouseRef = {5, 6};
    intptr_t wide = At(5, 6);
    if (sizeof(intptr_t) > 4) {
        wide |= static_cast<intptr_t>(static_cast<uint64_t>(0x7777) << 32);
    }
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, wide));
}

TEST_F(ClosingInput, DeactivationClosesAtAnyTime) {
    for (bool started : {false, true}) {
        sceneStarted = started;
        for (uint32_t m : {winmsg::Activate, winmsg::ActivateApp, winmsg::NcActivate}) {
            InputDecision off = DecideSaverMessage(m, 0, 0);
            EXPECT_TRUE(off.postClose) << m;
            EXPECT_FALSE(off.defaultProcessing) << m;
            // Activation, also minimised activation (high word set), does nothing.
            for (uintptr_t on : {uintptr_t{1}, uintptr_t{2}, uintptr_t{0x10000}}) {
                InputDecision d = DecideSaverMessage(m, on, 0);
                EXPECT_FALSE(d.postClose) << m;
                EXPECT_FALSE(d.defaultProcessing) << m;
            }
        }
    }
}

TEST_F(ClosingInput, CloseAndScreenSaveCommandsAreIgnored) {
    sceneStarted = true;
    for (uintptr_t cmd : {syscmd::Close, syscmd::ScreenSave}) {
        InputDecision d = DecideSaverMessage(winmsg::SysCommand, cmd, 0);
        EXPECT_FALSE(d.postClose);
        EXPECT_FALSE(d.defaultProcessing);
        EXPECT_FALSE(d.hideCursor);
    }
    // Compared as whole values: the low four bits make a different command.
    InputDecision near = DecideSaverMessage(winmsg::SysCommand, syscmd::Close | 2, 0);
    EXPECT_TRUE(near.defaultProcessing);
    InputDecision other = DecideSaverMessage(winmsg::SysCommand, syscmd::Minimize, 0);
    EXPECT_TRUE(other.hideCursor);
    EXPECT_TRUE(other.defaultProcessing);
    EXPECT_FALSE(other.postClose);
}

TEST_F(ClosingInput, CursorIsHiddenOverTheSaver) {
    InputDecision d = DecideSaverMessage(winmsg::SetCursor, 0, 0);
    EXPECT_TRUE(d.hideCursor);
    EXPECT_TRUE(d.defaultProcessing);
    EXPECT_FALSE(d.postClose);
    InputDecision close = DecideSaverMessage(winmsg::Close, 0, 0);
    EXPECT_TRUE(close.defaultProcessing);
    EXPECT_FALSE(close.postClose);
}

TEST_F(ClosingInput, OtherModesLeaveEverythingToDefaultProcessing) {
    for (RunMode mode : {RunMode::Preview, RunMode::Configure, RunMode::None}) {
        runMode = mode;
        sceneStarted = true;
        for (uint32_t m :
             {winmsg::KeyDown, winmsg::LButtonDown, winmsg::RButtonDown, winmsg::MButtonDown,
              winmsg::MouseMove, winmsg::Activate, winmsg::ActivateApp, winmsg::NcActivate,
              winmsg::SetCursor, winmsg::SysCommand}) {
            for (uintptr_t wp : {uintptr_t{0}, uintptr_t{syscmd::Close}}) {
                InputDecision d = DecideSaverMessage(m, wp, At(3, 4));
                EXPECT_FALSE(d.postClose) << m;
                EXPECT_FALSE(d.hideCursor) << m;
                EXPECT_TRUE(d.defaultProcessing) << m;
            }
        }
        EXPECT_EQ(mouseRef.x, -1);
    }
}

TEST_F(ClosingInput, InputOnACoverClosesAsOnTheSaverWindow) {
    const ScreenRect right{1024, 0, 1824, 600};
    for (uint32_t m : {winmsg::KeyDown, winmsg::LButtonDown, winmsg::RButtonDown,
                       winmsg::MButtonDown, winmsg::MouseMove}) {
        EXPECT_FALSE(DecideCoverMessage(m, 0, At(7, 9), right).postClose) << m;
    }
    EXPECT_EQ(mouseRef.x, -1);
    sceneStarted = true;
    for (uint32_t m :
         {winmsg::KeyDown, winmsg::LButtonDown, winmsg::RButtonDown, winmsg::MButtonDown}) {
        InputDecision d = DecideCoverMessage(m, 0, 0, right);
        EXPECT_TRUE(d.postClose) << m;
        EXPECT_FALSE(d.defaultProcessing) << m;
    }
    InputDecision cursor = DecideCoverMessage(winmsg::SetCursor, 0, 0, right);
    EXPECT_TRUE(cursor.hideCursor);
    EXPECT_TRUE(cursor.defaultProcessing);
    InputDecision alt = DecideCoverMessage(winmsg::SysCommand, syscmd::Close, 0, right);
    EXPECT_FALSE(alt.postClose);
    EXPECT_FALSE(alt.defaultProcessing);
}

TEST_F(ClosingInput, MousePositionsOnACoverAreOnesOfTheScreen) {
    sceneStarted = true;
    const ScreenRect right{1024, 0, 1824, 600};
    EXPECT_FALSE(DecideCoverMessage(winmsg::MouseMove, 0, At(10, 20), right).postClose);
    EXPECT_EQ(mouseRef.x, 1034);
    EXPECT_EQ(mouseRef.y, 20);
    EXPECT_FALSE(DecideCoverMessage(winmsg::MouseMove, 0, At(10, 20), right).postClose);
    // The same point seen by the saver window does not count as a move.
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, At(1034, 20)));
    EXPECT_TRUE(DecideCoverMessage(winmsg::MouseMove, 0, At(10, 21), right).postClose);
    EXPECT_TRUE(DecideCoverMessage(winmsg::MouseMove, 0, At(11, 20), right).postClose);

    // Left of and above the primary the screen position wraps to 16 bits, one point each.
    mouseRef = {-1, -1};
    const ScreenRect above{-800, -600, 0, 0};
    EXPECT_FALSE(DecideCoverMessage(winmsg::MouseMove, 0, At(799, 599), above).postClose);
    EXPECT_EQ(mouseRef.x, 0xFFFF);
    EXPECT_EQ(mouseRef.y, 0xFFFF);
    EXPECT_FALSE(Closes(winmsg::MouseMove, 0, At(-1, -1)));
    EXPECT_TRUE(DecideCoverMessage(winmsg::MouseMove, 0, At(0, 599), above).postClose);
}

TEST_F(ClosingInput, ActivationOfACoverIsLeftAlone) {
    // Only the saver window's own loss of activation ends the run.
    for (bool started : {false, true}) {
        sceneStarted = started;
        for (uint32_t m : {winmsg::Activate, winmsg::ActivateApp, winmsg::NcActivate}) {
            for (uintptr_t wp : {uintptr_t{0}, uintptr_t{1}}) {
                InputDecision d = DecideCoverMessage(m, wp, 0, ScreenRect{800, 0, 1600, 600});
                EXPECT_FALSE(d.postClose) << m;
                EXPECT_TRUE(d.defaultProcessing) << m;
            }
        }
    }
}

TEST_F(ClosingInput, CreateAndDestroyAreTheWindowProceduresOwn) {
    for (RunMode mode : {RunMode::Saver, RunMode::Preview}) {
        runMode = mode;
        for (uint32_t m : {winmsg::Create, winmsg::Destroy}) {
            InputDecision d = DecideSaverMessage(m, 0, 0);
            EXPECT_FALSE(d.defaultProcessing);
            EXPECT_FALSE(d.postClose);
        }
    }
}

} // namespace
