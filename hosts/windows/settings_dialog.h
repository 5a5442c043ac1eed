#pragma once

#include <cstdint>

// What the settings dialog's procedure does with one message. Kept apart from the Win32
// procedure so the choices can be tested without a dialog.

#include "hosts/windows/win_messages.h"

namespace dialogmsg {
constexpr uint32_t IdOk = 1;
constexpr uint32_t IdCancel = 2;
} // namespace dialogmsg

enum class DialogStep {
    Nothing,
    StartLog,  // mark the log as started; the log file itself is left alone
    EndOk,     // end the dialog with 1
    EndCancel, // end the dialog with 0
    DrawFrame, // one scene frame while a saver window and a built scene exist
};

struct DialogAnswer {
    DialogStep step;
    intptr_t result;
};

// haveSaverWindow and haveScene: whether saverWindow is set and the saver scene has its
// OpenGL context. Without both, a timer tick or a control notification draws nothing.
inline DialogAnswer DecideDialogMessage(uint32_t message, uintptr_t wParam, bool haveSaverWindow,
                                        bool haveScene) {
    const bool canDraw = haveSaverWindow && haveScene;
    switch (message) {
    case winmsg::InitDialog:
        return {DialogStep::StartLog, 1};
    case winmsg::Command: {
        const uint32_t id = static_cast<uint32_t>(wParam & 0xFFFF);
        if (id == dialogmsg::IdOk) {
            return {DialogStep::EndOk, 1};
        }
        if (id == dialogmsg::IdCancel) {
            return {DialogStep::EndCancel, 1};
        }
        return {canDraw ? DialogStep::DrawFrame : DialogStep::Nothing, 0};
    }
    case winmsg::Timer:
        return {canDraw ? DialogStep::DrawFrame : DialogStep::Nothing, 0};
    default:
        return {DialogStep::Nothing, 0};
    }
}
