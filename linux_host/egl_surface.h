#pragma once

#include <string>

struct wl_display;
struct WaylandSurface;

// The EGL side of the Wayland host: one display and config (desktop OpenGL, RGB) for all
// surfaces and the one context the scene makes. The scene reaches them through the
// window-system operations (host/gl_window.h) once UseEglWindowSystem has been called.
bool OpenEgl(wl_display* display, std::string* error);
void CloseEgl();
void UseEglWindowSystem();

// Gives a configured surface its EGL window at its buffer size, or resizes it.
bool SizeSurfaceEgl(WaylandSurface* s);
// Makes the scene's context current on the surface (false without a context yet).
bool MakeSurfaceCurrent(WaylandSurface* s);
// Drops the surface's EGL window; the context lives on without a surface.
void DropSurfaceEgl(WaylandSurface* s);
