#include "hosts/windows/monitor_cover_window.h"

#include <windows.h>

#include "hosts/windows/monitor_cover.h"
#include "hosts/windows/saver_window.h"
#include "hosts/windows/host_state.h"

namespace {

const char CoverClassName[] = "FernwickMonitorCover";
std::vector<HWND> covers; // the covers up now, in the order made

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

std::vector<MonitorRect> Monitors() {
    std::vector<MonitorRect> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

void AddCovers(HINSTANCE instance, HWND saver, const std::vector<ScreenRect>& rects) {
    if (rects.empty()) {
        return;
    }
    WNDCLASSA wc = {};
    wc.lpfnWndProc = CoverWindowProc;
    wc.hInstance = instance;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = CoverClassName;
    RegisterClassA(&wc); // fails harmlessly when a first call registered it
    for (const ScreenRect& c : rects) {
        HWND w =
            CreateWindowExA(CoverExStyle, CoverClassName, "", CoverStyle, c.left, c.top,
                            c.right - c.left, c.bottom - c.top, saver, nullptr, instance, nullptr);
        if (w != nullptr) {
            covers.push_back(w);
            ShowWindow(w, SW_SHOWNOACTIVATE);
        }
    }
}

} // namespace

void CoverOtherMonitors(ModuleHandle instance, WindowHandle saver) {
    AddCovers(static_cast<HINSTANCE>(instance), static_cast<HWND>(saver),
              ChooseCoverRects(Monitors()));
}

void FollowDisplayChange(ModuleHandle instance, WindowHandle saver) {
    HWND saverHwnd = static_cast<HWND>(saver);
    std::vector<HWND> live;
    std::vector<ScreenRect> current;
    for (HWND w : covers) {
        RECT r = {0, 0, 0, 0};
        if (IsWindow(w) && GetWindowRect(w, &r)) {
            live.push_back(w);
            current.push_back({r.left, r.top, r.right, r.bottom});
        }
    }
    const ScreenRect screen = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    const CoverChange change = PlanCoverChange(current, Monitors(), screen);
    for (size_t i : change.remove) {
        DestroyWindow(live[i]);
        live[i] = nullptr;
    }
    covers.clear();
    for (HWND w : live) {
        if (w != nullptr) {
            covers.push_back(w);
        }
    }
    const ScreenRect& s = change.saver;
    SetWindowPos(saverHwnd, HWND_TOPMOST, s.left, s.top, s.right - s.left, s.bottom - s.top,
                 SWP_NOACTIVATE);
    AddCovers(static_cast<HINSTANCE>(instance), saverHwnd, change.add);
    // The letterbox follows the window's new size once the scene has its context.
    if (SaverSceneHasContext()) {
        RECT client = {0, 0, 0, 0};
        GetClientRect(saverHwnd, &client);
        ReshapeSaverScene(client.right, client.bottom);
    }
}
