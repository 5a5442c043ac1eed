#include "hosts/windows/saver_input.h"

#include "hosts/windows/win_messages.h"
#include "hosts/windows/host_state.h"

namespace {

constexpr InputDecision Swallow{false, false, false};
constexpr InputDecision Close{true, false, false};
constexpr InputDecision Default{false, false, true};
constexpr InputDecision HideThenDefault{false, true, true};

InputDecision MouseMoved(intptr_t lParam) {
    if (!sceneStarted) {
        return Swallow;
    }
    int32_t x = static_cast<int32_t>(static_cast<uint32_t>(lParam) & 0xFFFF);
    int32_t y = static_cast<int32_t>((static_cast<uint32_t>(lParam) >> 16) & 0xFFFF);
    if (mouseRef.x == -1 && mouseRef.y == -1) {
        mouseRef = {x, y};
        return Swallow;
    }
    return (x != mouseRef.x || y != mouseRef.y) ? Close : Swallow;
}

} // namespace

InputDecision DecideSaverMessage(uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == winmsg::Create || message == winmsg::Destroy) {
        return Swallow;
    }
    if (runMode != RunMode::Saver) {
        return Default;
    }
    switch (message) {
    case winmsg::Activate:
    case winmsg::ActivateApp:
    case winmsg::NcActivate:
        return wParam == 0 ? Close : Swallow;
    case winmsg::SetCursor:
        return HideThenDefault;
    case winmsg::SysCommand:
        if (wParam == syscmd::Close || wParam == syscmd::ScreenSave) {
            return Swallow;
        }
        return HideThenDefault;
    case winmsg::KeyDown:
    case winmsg::LButtonDown:
    case winmsg::RButtonDown:
    case winmsg::MButtonDown:
        return sceneStarted ? Close : Swallow;
    case winmsg::MouseMove:
        return MouseMoved(lParam);
    default:
        return Default;
    }
}
