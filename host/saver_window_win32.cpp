#include "host/saver_window.h"

#include <windows.h>

#include "host/monitor_cover_window.h"
#include "host/saver_input.h"
#include "host/saver_log.h"
#include "host/window_geometry.h"
#include "platform/frame_pacing.h"
#include "platform/host_state.h"
#include "platform/saver_teardown.h"
#include "scene/scene.h"

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

const char SaverClassName[] = "WindowsScreenSaverClass";
bool windowDestroyed = false;

bool TakeOneMessage(void*) {
    MSG msg;
    if (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        return false;
    }
    bool quit = msg.message == WM_QUIT;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
    return quit;
}

bool WindowDestroyed(void*) {
    return windowDestroyed;
}

// A child window must share its parent's DPI awareness: the settings page that hosts the
// preview is not per-monitor aware, as this process is, and a child made here would be
// sized for another scale. Windows 10 1607 and later have the calls; elsewhere nothing
// changes.
void MatchParentDpiAwareness(HWND parent) {
    using GetContextFn = void*(WINAPI*)(HWND);
    using SetContextFn = void*(WINAPI*)(void*);
    HMODULE user = GetModuleHandleA("user32.dll");
    if (user == nullptr) {
        return;
    }
    const auto getContext = reinterpret_cast<GetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(user, "GetWindowDpiAwarenessContext")));
    const auto setContext = reinterpret_cast<SetContextFn>(
        reinterpret_cast<void*>(GetProcAddress(user, "SetThreadDpiAwarenessContext")));
    if (getContext == nullptr || setContext == nullptr) {
        return;
    }
    void* context = getContext(parent);
    if (context != nullptr) {
        setContext(context);
    }
}

void RegisterSaverClass(HINSTANCE instance) {
    WNDCLASSA wc = {};
    wc.style = SaverClassStyle;
    wc.lpfnWndProc = SaverWindowProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(100));
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    wc.lpszClassName = SaverClassName;
    RegisterClassA(&wc);
}

} // namespace

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        StartLogOnce();
        saverWindow = window;
        return 0;
    }
    if (message == WM_DESTROY) {
        ReleaseRenderContext(window);
        windowDestroyed = true;
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_DISPLAYCHANGE && runMode == RunMode::Saver) {
        FollowDisplayChange(moduleInstance, window);
    }
    InputDecision decision = DecideSaverMessage(message, wParam, lParam);
    if (decision.hideCursor) {
        SetCursor(nullptr);
    }
    if (decision.postClose) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return decision.defaultProcessing ? DefWindowProcA(window, message, wParam, lParam) : 0;
}

void RunSaverWindow(ModuleHandle instance, WindowHandle parent) {
    HINSTANCE hinstance = static_cast<HINSTANCE>(instance);
    HWND parentWindow = static_cast<HWND>(parent);
    RegisterSaverClass(hinstance);

    ScreenRect parentRect = {0, 0, 0, 0};
    if (parentWindow != nullptr) {
        MatchParentDpiAwareness(parentWindow);
        RECT r = {0, 0, 0, 0};
        GetWindowRect(parentWindow, &r);
        parentRect = {r.left, r.top, r.right, r.bottom};
    }
    SaverWindowGeometry g =
        ChooseWindowGeometry(parentWindow != nullptr, parentRect, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN));
    windowDestroyed = false;
    HWND window = CreateWindowExA(g.exStyle, SaverClassName, "", g.style, g.x, g.y, g.width,
                                  g.height, parentWindow, nullptr, hinstance, nullptr);
    saverWindow = window;
    if (window == nullptr) {
        return;
    }
    bool fullScreen = runMode == RunMode::Saver;
    if (fullScreen) {
        CoverOtherMonitors(instance, window);
        SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, nullptr, 0);
    }
    RunFrameLoop(FrameLoopOps{TakeOneMessage, WindowDestroyed, DrawFrame, nullptr});
    if (fullScreen) {
        SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
    }
}
