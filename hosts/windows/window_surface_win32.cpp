#include "gl/window_surface.h"

#include <windows.h>

namespace {

HWND AsWindow(WindowHandle window) {
    return static_cast<HWND>(window);
}

// The double-buffered RGBA format for the window's device context.
bool SetupPixelFormat(HDC dc) {
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    int index = ChoosePixelFormat(dc, &pfd);
    if (index == 0) {
        return false;
    }
    return SetPixelFormat(dc, index, &pfd) != FALSE;
}

} // namespace

void WindowSurface::BeginFrame() {
    dc = GetDC(AsWindow(window));
}

bool WindowSurface::MakeCurrent() {
    HDC hdc = static_cast<HDC>(dc);
    if (renderContext != nullptr) {
        return wglMakeCurrent(hdc, static_cast<HGLRC>(renderContext)) != FALSE;
    }
    if (!SetupPixelFormat(hdc)) {
        return false;
    }
    HGLRC context = wglCreateContext(hdc);
    if (context == nullptr) {
        return false;
    }
    if (!wglMakeCurrent(hdc, context)) {
        wglDeleteContext(context);
        return false;
    }
    renderContext = context;
    return true;
}

void WindowSurface::Present() {
    SwapBuffers(static_cast<HDC>(dc));
}

void WindowSurface::EndFrame() {
    ReleaseDC(AsWindow(window), static_cast<HDC>(dc));
    dc = nullptr;
}

void WindowSurface::SizeInPixels(int* width, int* height) {
    RECT rect = {0, 0, 0, 0};
    GetClientRect(AsWindow(window), &rect);
    *width = rect.right;
    *height = rect.bottom;
}

void WindowSurface::Release() {
    HDC releaseDc = GetDC(AsWindow(window));
    wglMakeCurrent(releaseDc, nullptr);
    if (renderContext != nullptr) {
        wglDeleteContext(static_cast<HGLRC>(renderContext));
        renderContext = nullptr;
    }
    ReleaseDC(AsWindow(window), releaseDc);
}
