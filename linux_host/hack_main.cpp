// fernwick: the clock scene and its music as an XScreenSaver hack.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/direct_sound_alsa.h"
#include "host/host_state.h"
#include "host/saver_teardown.h"
#include "linux_host/hack_loop.h"
#include "linux_host/hack_options.h"
#include "linux_host/host_choice.h"
#include "linux_host/wayland_host.h"
#include "linux_host/x_window.h"
#include "scene/scene_objects.h"
#include "scene/scene_release.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

// No SA_RESTART: the signal wakes the loop's sleep at once.
void CatchEndingSignals() {
    struct sigaction action = {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(s, &action, nullptr);
    }
}

// The window went away under a frame (the daemon destroys its window as it signals the
// hack): GL cannot be used or torn down on it any more, so the music stops here and the
// process ends at once.
[[noreturn]] void EndWithLostWindow() {
    musicPlayer.reset();
    soundDevice.reset();
    std::_Exit(0);
}

} // namespace

int main(int argc, char** argv) {
    HackOptions options = ParseHackOptions(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n", options.error.c_str());
        return 1;
    }
    if (options.help) {
        std::fputs(HackUsage, stdout);
        return 0;
    }
    CatchEndingSignals();
    if (!options.sound) {
        SetAlsaPlaybackDevice(nullptr);
    }
    if (ChooseHost(options, std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY")) ==
        LinuxHost::Wayland) {
        return RunWaylandHack(options, &stopRequested);
    }
    std::string error;
    XTarget* target = OpenTarget(options, &error);
    if (target == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    SetLostWindowHandler(EndWithLostWindow);
    runMode = RunMode::Saver;
    saverWindow = target;
    RunHackLoop(target, &stopRequested);

    // As the saver's WM_DESTROY: the context goes first; then the music and the device.
    ReleaseRenderContext(saverWindow);
    ReleaseScene();
    saverWindow = nullptr;
    CloseTarget(target);
    return 0;
}
