#pragma once

#include <cstdint>

// The few window-system numbers the portable host logic needs, so that it can decide
// without <windows.h>. The values are those of the platform headers.
namespace winmsg {
constexpr uint32_t Create = 0x0001;      // WM_CREATE
constexpr uint32_t Destroy = 0x0002;     // WM_DESTROY
constexpr uint32_t Activate = 0x0006;    // WM_ACTIVATE
constexpr uint32_t Close = 0x0010;       // WM_CLOSE
constexpr uint32_t Quit = 0x0012;        // WM_QUIT
constexpr uint32_t ActivateApp = 0x001C; // WM_ACTIVATEAPP
constexpr uint32_t SetCursor = 0x0020;   // WM_SETCURSOR
constexpr uint32_t NcActivate = 0x0086;  // WM_NCACTIVATE
constexpr uint32_t KeyDown = 0x0100;     // WM_KEYDOWN
constexpr uint32_t SysKeyDown = 0x0104;  // WM_SYSKEYDOWN
constexpr uint32_t InitDialog = 0x0110;  // WM_INITDIALOG
constexpr uint32_t Command = 0x0111;     // WM_COMMAND
constexpr uint32_t SysCommand = 0x0112;  // WM_SYSCOMMAND
constexpr uint32_t Timer = 0x0113;       // WM_TIMER
constexpr uint32_t MouseMove = 0x0200;   // WM_MOUSEMOVE
constexpr uint32_t LButtonDown = 0x0201; // WM_LBUTTONDOWN
constexpr uint32_t LButtonUp = 0x0202;   // WM_LBUTTONUP
constexpr uint32_t RButtonDown = 0x0204; // WM_RBUTTONDOWN
constexpr uint32_t MButtonDown = 0x0207; // WM_MBUTTONDOWN
constexpr uint32_t MouseWheel = 0x020A;  // WM_MOUSEWHEEL
} // namespace winmsg

namespace syscmd {
constexpr uintptr_t Close = 0xF060;      // SC_CLOSE
constexpr uintptr_t ScreenSave = 0xF140; // SC_SCREENSAVE
constexpr uintptr_t Minimize = 0xF020;   // SC_MINIMIZE
} // namespace syscmd
