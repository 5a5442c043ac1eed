#include <windows.h>

extern "C" __declspec(dllexport) INT_PTR CALLBACK ScreenSaverConfigureDialog(HWND, UINT, WPARAM,
                                                                             LPARAM) {
    return 0;
}
