#include "platform/gl_window.h"

#include <windows.h>

DeviceContext AcquireWindowDc(WindowHandle window) { return GetDC(static_cast<HWND>(window)); }

void ReleaseWindowDc(WindowHandle window, DeviceContext dc) {
    ReleaseDC(static_cast<HWND>(window), static_cast<HDC>(dc));
}

void ReadClientSize(WindowHandle window, int* width, int* height) {
    RECT rect = {0, 0, 0, 0};
    GetClientRect(static_cast<HWND>(window), &rect);
    *width = rect.right;
    *height = rect.bottom;
}

bool SetupPixelFormat(DeviceContext dc) {
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    HDC hdc = static_cast<HDC>(dc);
    int index = ChoosePixelFormat(hdc, &pfd);
    if (index == 0) {
        return false;
    }
    return SetPixelFormat(hdc, index, &pfd) != FALSE;
}

RenderContext CreateRenderContext(DeviceContext dc) { return wglCreateContext(static_cast<HDC>(dc)); }

bool MakeRenderContextCurrent(DeviceContext dc, RenderContext context) {
    return wglMakeCurrent(static_cast<HDC>(dc), static_cast<HGLRC>(context)) != FALSE;
}

void DeleteRenderContext(RenderContext context) { wglDeleteContext(static_cast<HGLRC>(context)); }

void PresentFrame(DeviceContext dc) { SwapBuffers(static_cast<HDC>(dc)); }
