#include "hosts/windows/saver_window.h"

// Before <windows.h>, whose FrameRect function would hide the sprites' FrameRect.
#include "scene/scene.h"

#include <windows.h>

#include <cstddef>
#include <cstring>

#include "gl/renderer_gl11.h"
#include "hosts/windows/display_power.h"
#include "hosts/windows/monitor_cover_window.h"
#include "hosts/windows/saver_input.h"
#include "hosts/windows/saver_log.h"
#include "hosts/windows/window_geometry.h"
#include "hosts/windows/frame_loop.h"
#include "hosts/windows/host_state.h"
#include "gl/window_surface.h"

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

namespace {

const char SaverClassName[] = "WindowsScreenSaverClass";
bool windowDestroyed = false;
// While the display is off: no frames, no sound device, and the loop sleeps until a
// message comes, so that nothing of the saver keeps the PC awake.
bool displayOff = false;
HPOWERNOTIFY displayNotification = nullptr;
// The saver window's surface and its scene; the scene's objects live until process exit.
WindowSurface saverSurface;
RendererGl11 renderer;
Scene saverScene(saverSurface, renderer);
// The time step of the loop's last frame, which the settings dialog's frames use as well.
float frameDelta = 0.0f;

static_assert(offsetof(POWERBROADCAST_SETTING, Data) == 20, "setting laid out as decided");

bool TakeOneMessage(void*) {
    if (displayOff) {
        MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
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

void DrawFrameWhileSeen(void*, float step) {
    frameDelta = step;
    if (!displayOff) {
        DrawSaverFrame();
    }
}

void WatchDisplay(HWND window) {
    GUID display;
    std::memcpy(&display, ConsoleDisplayStateGuid, sizeof display);
    displayNotification =
        RegisterPowerSettingNotification(window, &display, DEVICE_NOTIFY_WINDOW_HANDLE);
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

Scene& SaverScene() {
    return saverScene;
}

void DrawSaverFrame() {
    sceneStarted = true; // closing input is armed as the first frame begins
    saverScene.DrawFrame(frameDelta);
}

void ReshapeSaverScene(int width, int height) {
    saverScene.Reshape(width, height);
}

bool SaverSceneHasContext() {
    return saverSurface.HasContext();
}

LRESULT CALLBACK SaverWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        StartLogOnce();
        saverWindow = window;
        saverSurface.window = window;
        WatchDisplay(window);
        return 0;
    }
    if (message == WM_DESTROY) {
        if (displayNotification != nullptr) {
            UnregisterPowerSettingNotification(displayNotification);
            displayNotification = nullptr;
        }
        saverSurface.Release();
        windowDestroyed = true;
        PostQuitMessage(0);
        return 0;
    }
    if (message == WM_DISPLAYCHANGE && runMode == RunMode::Saver) {
        FollowDisplayChange(moduleInstance, window);
    }
    if (message == WM_POWERBROADCAST) {
        FollowDisplayPower(&displayOff, wParam, reinterpret_cast<const void*>(lParam));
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
        // The preview fills the parent's client area, inside any frame it has.
        RECT r = {0, 0, 0, 0};
        GetClientRect(parentWindow, &r);
        parentRect = {r.left, r.top, r.right, r.bottom};
    }
    SaverWindowGeometry g =
        ChooseWindowGeometry(parentWindow != nullptr, parentRect, GetSystemMetrics(SM_CXSCREEN),
                             GetSystemMetrics(SM_CYSCREEN));
    windowDestroyed = false;
    displayOff = false;
    HWND window = CreateWindowExA(g.exStyle, SaverClassName, "", g.style, g.x, g.y, g.width,
                                  g.height, parentWindow, nullptr, hinstance, nullptr);
    saverWindow = window;
    saverSurface.window = window;
    if (window == nullptr) {
        return;
    }
    bool fullScreen = runMode == RunMode::Saver;
    if (fullScreen) {
        CoverOtherMonitors(instance, window);
        SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, TRUE, nullptr, 0);
    }
    RunFrameLoop(FrameLoopOps{TakeOneMessage, WindowDestroyed, DrawFrameWhileSeen, nullptr});
    if (fullScreen) {
        SystemParametersInfoA(SPI_SETSCREENSAVERRUNNING, FALSE, nullptr, 0);
    }
}
