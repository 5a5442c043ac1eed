#include "linux_host/x_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>

#include "linux_host/x_target.h"

namespace {

constexpr int OwnWidth = 1024;
constexpr int OwnHeight = 768;

// Protocol errors are expected (a bad window id, a foreign window destroyed under the
// hack): note them and go on, unless they say the open target's window is gone.
int lastXError = 0;
Window openWindow = 0;
LostWindowHandler lostWindowHandler = nullptr;

int NoteXError(Display*, XErrorEvent* e) {
    lastXError = e->error_code;
    bool gone = e->error_code == BadWindow || e->error_code == BadDrawable;
    if (gone && openWindow != 0 && e->resourceid == openWindow && lostWindowHandler != nullptr) {
        lostWindowHandler();
    }
    return 0;
}

std::string HexId(unsigned long id) {
    char text[32];
    std::snprintf(text, sizeof text, "0x%lx", id);
    return text;
}

bool VisualOf(Display* d, Window w, XVisualInfo* out) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(d, w, &a)) {
        return false;
    }
    XVisualInfo templ = {};
    templ.visualid = XVisualIDFromVisual(a.visual);
    int count = 0;
    XVisualInfo* found = XGetVisualInfo(d, VisualIDMask, &templ, &count);
    if (found == nullptr || count < 1) {
        return false;
    }
    *out = found[0];
    XFree(found);
    return true;
}

bool CreateOwnWindow(XTarget* t, std::string* error) {
    int attributes[] = {
        GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    int screen = DefaultScreen(t->display);
    XVisualInfo* vi = glXChooseVisual(t->display, screen, attributes);
    if (vi == nullptr) {
        *error = "fernwick: the display has no double-buffered OpenGL visual";
        return false;
    }
    t->visual = *vi;
    XFree(vi);
    Window root = RootWindow(t->display, screen);
    XSetWindowAttributes sw = {};
    sw.colormap = XCreateColormap(t->display, root, t->visual.visual, AllocNone);
    sw.background_pixel = BlackPixel(t->display, screen);
    sw.border_pixel = 0;
    sw.event_mask = StructureNotifyMask | KeyPressMask;
    t->window = XCreateWindow(t->display, root, 0, 0, OwnWidth, OwnHeight, 0, t->visual.depth,
                              InputOutput, t->visual.visual,
                              CWColormap | CWBackPixel | CWBorderPixel | CWEventMask, &sw);
    XStoreName(t->display, t->window, "Fernwick");
    XClassHint hint = {const_cast<char*>("fernwick"), const_cast<char*>("Fernwick")};
    XSetClassHint(t->display, t->window, &hint);
    t->deleteWindow = XInternAtom(t->display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(t->display, t->window, &t->deleteWindow, 1);
    XMapWindow(t->display, t->window);
    t->own = true;
    t->width = OwnWidth;
    t->height = OwnHeight;
    return true;
}

bool AdoptWindow(XTarget* t, Window w, std::string* error) {
    XSync(t->display, False);
    lastXError = 0;
    XWindowAttributes a;
    if (!XGetWindowAttributes(t->display, w, &a) || !VisualOf(t->display, w, &t->visual)) {
        *error = "fernwick: no window " + HexId(w) + " on the display";
        return false;
    }
    t->window = w;
    t->width = a.width;
    t->height = a.height;
    // Others may select events on the window too; the hack needs only its size and end.
    XSelectInput(t->display, w, StructureNotifyMask);
    XSync(t->display, False);
    if (lastXError != 0) {
        *error = "fernwick: no window " + HexId(w) + " on the display";
        return false;
    }
    return true;
}

} // namespace

XTarget* OpenTarget(const HackOptions& options, std::string* error) {
    // Before any other Xlib call: GL libraries may use the connection from threads of their own.
    XInitThreads();
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        const char* name = std::getenv("DISPLAY");
        *error = std::string("fernwick: cannot open the X display '") + (name ? name : "") + "'";
        return nullptr;
    }
    XSetErrorHandler(NoteXError);
    XTarget* t = new XTarget();
    t->display = d;
    bool ok = false;
    switch (options.target) {
    case DrawTarget::OwnWindow:
        ok = CreateOwnWindow(t, error);
        break;
    case DrawTarget::Root:
        ok = AdoptWindow(t, DefaultRootWindow(d), error);
        break;
    case DrawTarget::WindowId:
        ok = AdoptWindow(t, static_cast<Window>(options.windowId), error);
        break;
    }
    if (!ok) {
        CloseTarget(t);
        return nullptr;
    }
    openWindow = t->window;
    XFlush(d);
    return t;
}

void SetLostWindowHandler(LostWindowHandler handler) {
    lostWindowHandler = handler;
}

WindowEvents TakeWindowEvents(XTarget* t) {
    WindowEvents result;
    while (XPending(t->display) > 0) {
        XEvent e;
        XNextEvent(t->display, &e);
        switch (e.type) {
        case ConfigureNotify:
            if (e.xconfigure.window == t->window &&
                (e.xconfigure.width != t->width || e.xconfigure.height != t->height)) {
                t->width = e.xconfigure.width;
                t->height = e.xconfigure.height;
                result.resized = true;
            }
            break;
        case DestroyNotify:
            if (e.xdestroywindow.window == t->window) {
                t->destroyed = true;
                result.end = true;
            }
            break;
        case ClientMessage:
            if (t->own && static_cast<Atom>(e.xclient.data.l[0]) == t->deleteWindow) {
                result.end = true;
            }
            break;
        case KeyPress:
            if (t->own) {
                KeySym key = XLookupKeysym(&e.xkey, 0);
                if (key == XK_Escape || key == XK_q || key == XK_Q) {
                    result.end = true;
                }
            }
            break;
        default:
            break;
        }
    }
    return result;
}

void WaitForWindowEvents(XTarget* t, int milliseconds) {
    XFlush(t->display);
    if (XPending(t->display) > 0) {
        return;
    }
    pollfd fd = {ConnectionNumber(t->display), POLLIN, 0};
    poll(&fd, 1, milliseconds);
}

void ReadTargetSize(const XTarget* t, int* width, int* height) {
    *width = t->width;
    *height = t->height;
}

void CloseTarget(XTarget* t) {
    if (t == nullptr) {
        return;
    }
    openWindow = 0;
    if (t->own && t->window != 0 && !t->destroyed) {
        XDestroyWindow(t->display, t->window);
    }
    XCloseDisplay(t->display);
    delete t;
}
