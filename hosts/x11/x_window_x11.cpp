#include "hosts/x11/x_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/keysym.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>

#include "hosts/x11/x_target.h"

namespace {

constexpr int OwnWidth = 1024;
constexpr int OwnHeight = 768;

// GLX's error codes (from the extension's first error), as the protocol numbers them.
constexpr int GlxBadDrawable = 2;
constexpr int GlxBadCurrentWindow = 5;
constexpr int GlxBadCurrentDrawable = 11;
constexpr int GlxBadWindow = 12;

// While a window is being adopted, errors are expected (a bad window id) and only noted.
// Once the target is open, an error that says its window is gone ends the run quietly;
// any other is a failure.
int lastXError = 0;
bool adopting = true;
Window openWindow = 0;
int glxErrorBase = -1000;
LostWindowHandler lostWindowHandler = nullptr;
XFailureHandler failureHandler = nullptr;

bool SaysWindowGone(const XErrorEvent* e) {
    int glx = e->error_code - glxErrorBase;
    return e->error_code == BadWindow || e->error_code == BadDrawable || glx == GlxBadDrawable ||
           glx == GlxBadWindow || glx == GlxBadCurrentWindow || glx == GlxBadCurrentDrawable;
}

int NoteXError(Display* d, XErrorEvent* e) {
    lastXError = e->error_code;
    if (adopting || openWindow == 0) {
        return 0;
    }
    if (SaysWindowGone(e) && e->resourceid == openWindow) {
        if (lostWindowHandler != nullptr) {
            lostWindowHandler();
        }
        return 0;
    }
    if (failureHandler != nullptr) {
        char text[160] = "";
        XGetErrorText(d, e->error_code, text, sizeof text);
        char number[16];
        std::snprintf(number, sizeof number, "%d", e->request_code);
        char request[80] = "";
        XGetErrorDatabaseText(d, "XRequest", number, number, request, sizeof request);
        char line[320];
        std::snprintf(line, sizeof line, "fernwick: X error: %s in %s.%d on 0x%lx", text, request,
                      e->minor_code, e->resourceid);
        failureHandler(line);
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

// The root a root-mode hack draws on: a desktop that covers the real root with a window
// of its own marks that window with __SWM_VROOT.
Window VirtualRoot(Display* d) {
    Window root = DefaultRootWindow(d);
    Atom vroot = XInternAtom(d, "__SWM_VROOT", False);
    Window rootReturn = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    Window found = root;
    if (XQueryTree(d, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && found == root; i++) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* value = nullptr;
            if (XGetWindowProperty(d, children[i], vroot, 0, 1, False, XA_WINDOW, &type, &format,
                                   &items, &after, &value) == Success &&
                type == XA_WINDOW && format == 32 && items == 1 && value != nullptr) {
                found = *reinterpret_cast<Window*>(value);
            }
            if (value != nullptr) {
                XFree(value);
            }
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

// OpenGL must be able to draw into the target: GLX on the display, a visual it renders
// RGBA into (single- or double-buffered), and a context made for that visual.
bool CheckGl(XTarget* t, std::string* error) {
    int visualId = static_cast<int>(t->visual.visualid);
    int useGl = 0;
    int rgba = 0;
    int doubleBuffer = 0;
    if (glXGetConfig(t->display, &t->visual, GLX_USE_GL, &useGl) != 0 || !useGl ||
        glXGetConfig(t->display, &t->visual, GLX_RGBA, &rgba) != 0 || !rgba) {
        *error = "fernwick: the window's visual " + HexId(visualId) + " does not support OpenGL";
        return false;
    }
    glXGetConfig(t->display, &t->visual, GLX_DOUBLEBUFFER, &doubleBuffer);
    t->doubleBuffer = doubleBuffer != 0;
    GLXContext probe = glXCreateContext(t->display, &t->visual, nullptr, True);
    XSync(t->display, False);
    if (probe == nullptr) {
        *error = "fernwick: no OpenGL context for the visual " + HexId(visualId);
        return false;
    }
    glXDestroyContext(t->display, probe);
    return true;
}

} // namespace

XTarget* OpenTarget(const HackOptions& options, std::string* error) {
    // Before any other Xlib call: GL libraries may use the connection from threads of their own.
    XInitThreads();
    const char* name = options.display.empty() ? nullptr : options.display.c_str();
    Display* d = XOpenDisplay(name);
    if (d == nullptr) {
        const char* shown = name ? name : std::getenv("DISPLAY");
        *error = std::string("fernwick: cannot open the X display '") + (shown ? shown : "") + "'";
        return nullptr;
    }
    adopting = true;
    XSetErrorHandler(NoteXError);
    int glxEvent = 0;
    if (!glXQueryExtension(d, &glxErrorBase, &glxEvent)) {
        *error = "fernwick: the X display has no GLX extension (no OpenGL)";
        XCloseDisplay(d);
        return nullptr;
    }
    XTarget* t = new XTarget();
    t->display = d;
    t->protocols = XInternAtom(d, "WM_PROTOCOLS", False);
    bool ok = false;
    switch (options.target) {
    case DrawTarget::OwnWindow:
        ok = CreateOwnWindow(t, error);
        break;
    case DrawTarget::Root:
        ok = AdoptWindow(t, VirtualRoot(d), error);
        break;
    case DrawTarget::WindowId:
        ok = AdoptWindow(t, static_cast<Window>(options.windowId), error);
        break;
    }
    ok = ok && CheckGl(t, error);
    if (!ok) {
        CloseTarget(t);
        return nullptr;
    }
    openWindow = t->window;
    adopting = false;
    XFlush(d);
    return t;
}

void SetLostWindowHandler(LostWindowHandler handler) {
    lostWindowHandler = handler;
}

void SetXFailureHandler(XFailureHandler handler) {
    failureHandler = handler;
}

bool TakeWindowEvents(XTarget* t) {
    bool end = false;
    while (XPending(t->display) > 0) {
        XEvent e;
        XNextEvent(t->display, &e);
        switch (e.type) {
        case ConfigureNotify:
            if (e.xconfigure.window == t->window &&
                (e.xconfigure.width != t->width || e.xconfigure.height != t->height)) {
                t->width = e.xconfigure.width;
                t->height = e.xconfigure.height;
            }
            break;
        case DestroyNotify:
            if (e.xdestroywindow.window == t->window) {
                t->destroyed = true;
                end = true;
            }
            break;
        case ClientMessage:
            // The close button: WM_DELETE_WINDOW as a WM_PROTOCOLS message, nothing else.
            if (t->own && e.xclient.message_type == t->protocols && e.xclient.format == 32 &&
                static_cast<Atom>(e.xclient.data.l[0]) == t->deleteWindow) {
                end = true;
            }
            break;
        case KeyPress:
            if (t->own) {
                KeySym key = XLookupKeysym(&e.xkey, 0);
                if (key == XK_Escape || key == XK_q || key == XK_Q) {
                    end = true;
                }
            }
            break;
        default:
            break;
        }
    }
    return end;
}

void WaitForWindowEvents(XTarget* t, int milliseconds, const sigset_t* waitMask) {
    XFlush(t->display);
    if (XPending(t->display) > 0) {
        return;
    }
    pollfd fd = {ConnectionNumber(t->display), POLLIN, 0};
    timespec limit = {milliseconds / 1000, (milliseconds % 1000) * 1000000L};
    ppoll(&fd, 1, milliseconds < 0 ? nullptr : &limit, waitMask);
}

std::string TargetDisplayName(const XTarget* t) {
    return DisplayString(t->display);
}

void CloseTarget(XTarget* t) {
    if (t == nullptr) {
        return;
    }
    openWindow = 0;
    adopting = true;
    if (t->own && t->window != 0 && !t->destroyed) {
        XDestroyWindow(t->display, t->window);
    }
    XCloseDisplay(t->display);
    delete t;
}
