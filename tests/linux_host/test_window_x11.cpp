// A plain X window for the hack to draw into, driven from a test script over stdin:
// prints its id once mapped, then takes "resize W H", "vroot" (marks it as the desktop's
// virtual root), "close ID" (WM_DELETE_WINDOW to window ID as a window manager sends it),
// "fake-close ID" (the same atom in a client message of another type) and "destroy",
// answering "ok" after the server has done each. With a third
// argument "input-only" the window takes input only: nothing can draw into it.
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

namespace {

void WaitFor(Display* d, Window w, int type) {
    XEvent e;
    do {
        XWindowEvent(d, w, StructureNotifyMask, &e);
    } while (e.type != type);
}

void SendDelete(Display* d, Window target, bool asProtocol) {
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = target;
    e.xclient.message_type =
        XInternAtom(d, asProtocol ? "WM_PROTOCOLS" : "FW_NOT_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, target, False, NoEventMask, &e);
    XSync(d, False);
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[3] : "";
    if (argc != 3 && kind != "input-only" && kind != "single-buffered") {
        std::fprintf(stderr, "usage: fw_test_window WIDTH HEIGHT [input-only|single-buffered]\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "fw_test_window: no display\n");
        return 1;
    }
    int screen = DefaultScreen(d);
    Window w = 0;
    if (kind == "single-buffered") {
        // Without GLX_DOUBLEBUFFER only single-buffered visuals are considered.
        int attributes[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
        XVisualInfo* vi = glXChooseVisual(d, screen, attributes);
        if (vi == nullptr) {
            std::fprintf(stderr, "fw_test_window: no single-buffered OpenGL visual\n");
            return 1;
        }
        XSetWindowAttributes sw = {};
        sw.colormap = XCreateColormap(d, RootWindow(d, screen), vi->visual, AllocNone);
        sw.background_pixel = WhitePixel(d, screen);
        w = XCreateWindow(d, RootWindow(d, screen), 0, 0, std::atoi(argv[1]), std::atoi(argv[2]), 0,
                          vi->depth, InputOutput, vi->visual,
                          CWColormap | CWBackPixel | CWBorderPixel, &sw);
        XFree(vi);
    } else if (kind == "input-only") {
        w = XCreateWindow(d, RootWindow(d, screen), 0, 0, std::atoi(argv[1]), std::atoi(argv[2]), 0,
                          0, InputOnly, CopyFromParent, 0, nullptr);
    } else {
        w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, std::atoi(argv[1]),
                                std::atoi(argv[2]), 0, 0, WhitePixel(d, screen));
    }
    XSelectInput(d, w, StructureNotifyMask);
    XMapWindow(d, w);
    WaitFor(d, w, MapNotify);
    std::printf("0x%lx\n", w);
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        int width = 0;
        int height = 0;
        if (std::sscanf(line.c_str(), "resize %d %d", &width, &height) == 2) {
            XResizeWindow(d, w, width, height);
            WaitFor(d, w, ConfigureNotify);
        } else if (line.rfind("close ", 0) == 0 || line.rfind("fake-close ", 0) == 0) {
            const char* id = line.c_str() + line.find(' ') + 1;
            SendDelete(d, static_cast<Window>(std::strtoul(id, nullptr, 0)), line[0] == 'c');
        } else if (line == "vroot") {
            Atom vroot = XInternAtom(d, "__SWM_VROOT", False);
            XChangeProperty(d, w, vroot, XA_WINDOW, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&w), 1);
            XSync(d, False);
        } else if (line == "destroy") {
            XDestroyWindow(d, w);
            XSync(d, False);
        }
        std::printf("ok\n");
        std::fflush(stdout);
        if (line == "destroy") {
            break;
        }
    }
    XCloseDisplay(d);
    return 0;
}
