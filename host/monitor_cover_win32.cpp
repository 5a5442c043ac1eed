#include "host/monitor_cover_window.h"

#include <windows.h>

#include "host/monitor_cover.h"
#include "platform/host_state.h"

namespace {

const char CoverClassName[] = "FernwickMonitorCover";

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    MONITORINFO info = {};
    info.cbSize = sizeof info;
    if (GetMonitorInfoA(monitor, &info)) {
        const RECT& r = info.rcMonitor;
        reinterpret_cast<std::vector<MonitorRect>*>(data)->push_back(
            {{r.left, r.top, r.right, r.bottom}, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
}

LRESULT CALLBACK CoverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    RECT r = {0, 0, 0, 0};
    GetWindowRect(window, &r);
    InputDecision decision =
        DecideCoverMessage(message, wParam, lParam, ScreenRect{r.left, r.top, r.right, r.bottom});
    if (decision.hideCursor) {
        SetCursor(nullptr);
    }
    if (decision.postClose) {
        PostMessageA(static_cast<HWND>(saverWindow), WM_CLOSE, 0, 0);
    }
    return decision.defaultProcessing ? DefWindowProcA(window, message, wParam, lParam) : 0;
}

} // namespace

void CoverOtherMonitors(ModuleHandle instance, WindowHandle saver) {
    std::vector<MonitorRect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    std::vector<ScreenRect> covers = ChooseCoverRects(monitors);
    if (covers.empty()) {
        return;
    }
    HINSTANCE hinstance = static_cast<HINSTANCE>(instance);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CoverWindowProc;
    wc.hInstance = hinstance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = CoverClassName;
    RegisterClassA(&wc);
    for (const ScreenRect& c : covers) {
        HWND w = CreateWindowExA(CoverExStyle, CoverClassName, "", CoverStyle, c.left, c.top,
                                 c.right - c.left, c.bottom - c.top, static_cast<HWND>(saver),
                                 nullptr, hinstance, nullptr);
        if (w != nullptr) {
            ShowWindow(w, SW_SHOWNOACTIVATE);
        }
    }
}
