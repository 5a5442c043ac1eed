#pragma once

#include <csignal>

#include "linux_host/hack_options.h"

// The hack on a Wayland compositor: a layer surface on every output (--overlay over
// everything, --background under everything), a full-screen window where the compositor
// has no layer shell, or a window of its own. Returns the exit status; one line on stderr
// for a failure. Frames, teardown and signals (*stop) as in the X11 host.
int RunWaylandHack(const HackOptions& options, const volatile std::sig_atomic_t* stop);
