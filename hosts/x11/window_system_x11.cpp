// The hack on X11: one window (its own, the root, or one it is given) and its GLX surface.
#include <cstdio>
#include <memory>

#include "hosts/x11/glx_surface.h"
#include "hosts/linux/run_loop.h"
#include "hosts/linux/window_system.h"
#include "hosts/x11/x_window.h"

namespace {

XTarget* target = nullptr;
std::unique_ptr<GlxSurface> surface;

// The daemon destroys its window as it signals the hack: that ends the run quietly.
void EndWithLostWindow() {
    EndHackAtOnce(0);
}

void EndWithXFailure(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    EndHackAtOnce(1);
}

bool Open(const HackOptions& options) {
    std::string error;
    target = OpenTarget(options, &error);
    if (target == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    surface = std::make_unique<GlxSurface>(target);
    SetLostWindowHandler(EndWithLostWindow);
    SetXFailureHandler(EndWithXFailure);
    return true;
}

WindowState Update() {
    return TakeWindowEvents(target) ? WindowState::Ended : WindowState::Running;
}

bool Wait(int milliseconds, const sigset_t* waitMask) {
    WaitForWindowEvents(target, milliseconds, waitMask);
    return true;
}

// The window takes a frame whenever one is due.
void ReadySurfaces(std::vector<Surface*>* out) {
    out->push_back(surface.get());
}

void Close() {
    surface.reset();
    CloseTarget(target);
    target = nullptr;
}

} // namespace

const WindowSystem& X11WindowSystem() {
    static const WindowSystem x11 = {Open,          [] { return TargetDisplayName(target); },
                                     Update,        Wait,
                                     ReadySurfaces, [](Surface*) {},
                                     [] {},         Close};
    return x11;
}
