#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

// What a WindowHandle (and its DeviceContext) points to on Linux: the X window the hack
// draws into, its display and its visual, and the size last reported for it.
struct XTarget {
    Display* display = nullptr;
    Window window = 0;
    XVisualInfo visual = {};
    int width = 0;
    int height = 0;
    bool own = false;          // a window of the hack's own (keys and the close button end it)
    bool destroyed = false;    // DestroyNotify seen: nothing may be drawn any more
    bool doubleBuffer = false; // the visual has a back buffer to swap
    Atom protocols = 0;        // WM_PROTOCOLS
    Atom deleteWindow = 0;     // WM_DELETE_WINDOW of an own window
};
