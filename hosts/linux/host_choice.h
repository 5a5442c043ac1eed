#pragma once

#include "hosts/linux/hack_options.h"

enum class LinuxHost { X11, Wayland };

// Which display server the hack talks to: Wayland for a Wayland option, and for a window
// of its own on a Wayland session without X11 (WAYLAND_DISPLAY set, DISPLAY not); X11
// otherwise, so that XWayland keeps running the hack as before.
LinuxHost ChooseHost(const HackOptions& options, const char* waylandDisplay, const char* display);
