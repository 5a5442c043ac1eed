#pragma once

#include <EGL/egl.h>

#include "hosts/wayland/egl_surface.h"

struct wl_surface;
struct wl_callback;
struct wl_egl_window;
struct wl_output;
struct zwlr_layer_surface_v1;
struct xdg_surface;
struct xdg_toplevel;
struct wp_viewport;
struct wp_fractional_scale_v1;
struct WaylandOutput;

// One surface the scene is drawn on (a layer surface on one output, or a toplevel), its EGL
// window and sizes.
struct WaylandSurface {
    EglSurface gl{this};
    WaylandOutput* output = nullptr; // the output a layer surface belongs to
    wl_surface* surface = nullptr;
    zwlr_layer_surface_v1* layer = nullptr;
    xdg_surface* xdg = nullptr;
    xdg_toplevel* toplevel = nullptr;
    wp_viewport* viewport = nullptr;
    wp_fractional_scale_v1* fractional = nullptr;
    wl_callback* frame = nullptr; // the frame callback asked for with the last picture
    wl_egl_window* eglWindow = nullptr;
    EGLSurface eglSurface = EGL_NO_SURFACE;
    int width = 0; // logical size the compositor configured
    int height = 0;
    int pendingWidth = 0; // a toplevel's size until its configure is complete
    int pendingHeight = 0;
    int scale = 1;    // integer buffer scale
    int scale120 = 0; // fractional scale in 120ths, 0 without one
    int bufferWidth = 0;
    int bufferHeight = 0;
    bool configured = false;
    bool sizeChanged = false; // size or scale changed since the buffer was sized
    bool closed = false;      // the compositor closed it: dropped before the next frame
    bool intervalSet = false; // swap interval 0 set on its EGL surface
};
