#pragma once

// Platform handles as opaque pointers, so that portable code can keep and pass them
// without including <windows.h>. The *_win32.cpp files cast them to HWND, HDC, HGLRC.
using ModuleHandle = void*;
using WindowHandle = void*;
using DeviceContext = void*;
using RenderContext = void*;
