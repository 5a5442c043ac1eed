#include <gtest/gtest.h>

#include "hosts/windows/settings_dialog.h"

namespace {

DialogStep Step(uint32_t message, uintptr_t wParam, bool window, bool scene) {
    return DecideDialogMessage(message, wParam, window, scene).step;
}

} // namespace

TEST(SettingsDialog, InitStartsTheLogAndAsksForDefaultFocus) {
    const DialogAnswer a = DecideDialogMessage(winmsg::InitDialog, 0, false, false);
    EXPECT_EQ(a.step, DialogStep::StartLog);
    EXPECT_EQ(a.result, 1);
}

TEST(SettingsDialog, OkAndCancelEndTheDialogWhateverTheNotificationCode) {
    for (uintptr_t high : {0u, 1u, 0xFFFFu}) {
        const DialogAnswer ok = DecideDialogMessage(winmsg::Command, (high << 16) | 1, 0, 0);
        const DialogAnswer cancel = DecideDialogMessage(winmsg::Command, (high << 16) | 2, 0, 0);
        EXPECT_EQ(ok.step, DialogStep::EndOk);
        EXPECT_EQ(ok.result, 1);
        EXPECT_EQ(cancel.step, DialogStep::EndCancel);
        EXPECT_EQ(cancel.result, 1);
    }
}

TEST(SettingsDialog, FramesOnlyWithASaverWindowAndABuiltScene) {
    const uintptr_t notifications[] = {1001, 1002, (0x0300u << 16) | 1002, 3};
    for (uintptr_t w : notifications) {
        EXPECT_EQ(Step(winmsg::Command, w, false, false), DialogStep::Nothing);
        EXPECT_EQ(Step(winmsg::Command, w, true, false), DialogStep::Nothing);
        EXPECT_EQ(Step(winmsg::Command, w, false, true), DialogStep::Nothing);
        EXPECT_EQ(Step(winmsg::Command, w, true, true), DialogStep::DrawFrame);
        EXPECT_EQ(DecideDialogMessage(winmsg::Command, w, true, true).result, 0);
    }
    EXPECT_EQ(Step(winmsg::Timer, 1, false, true), DialogStep::Nothing);
    EXPECT_EQ(Step(winmsg::Timer, 1, true, false), DialogStep::Nothing);
    EXPECT_EQ(Step(winmsg::Timer, 1, true, true), DialogStep::DrawFrame);
}

TEST(SettingsDialog, OtherMessagesAreLeftToTheDialogManager) {
    for (uint32_t message : {0x0002u, 0x0010u, 0x000Fu, 0x0112u}) {
        const DialogAnswer a = DecideDialogMessage(message, 1, true, true);
        EXPECT_EQ(a.step, DialogStep::Nothing);
        EXPECT_EQ(a.result, 0);
    }
}
