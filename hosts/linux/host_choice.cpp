#include "hosts/linux/host_choice.h"

namespace {

bool Set(const char* value) {
    return value != nullptr && *value != '\0';
}

} // namespace

LinuxHost ChooseHost(const HackOptions& options, const char* waylandDisplay, const char* display) {
    if (options.layer != WaylandLayer::Off) {
        return LinuxHost::Wayland;
    }
    if (options.target == DrawTarget::OwnWindow && Set(waylandDisplay) && !Set(display)) {
        return LinuxHost::Wayland;
    }
    return LinuxHost::X11;
}
