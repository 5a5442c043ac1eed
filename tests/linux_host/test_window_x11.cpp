// A plain X window for the hack to draw into, driven from a test script over stdin:
// prints its id once mapped, then takes "resize W H" and "destroy", answering "ok" after
// the server has done each.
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

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fw_test_window WIDTH HEIGHT\n");
        return 2;
    }
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "fw_test_window: no display\n");
        return 1;
    }
    int screen = DefaultScreen(d);
    Window w = XCreateSimpleWindow(d, RootWindow(d, screen), 0, 0, std::atoi(argv[1]),
                                   std::atoi(argv[2]), 0, 0, WhitePixel(d, screen));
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
