// fernwick: the clock scene and its music as an XScreenSaver hack.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "audio/direct_sound_alsa.h"
#include "linux_host/fps_overlay.h"
#include "linux_host/gl_window_linux.h"
#include "linux_host/hack_loop.h"
#include "linux_host/hack_options.h"
#include "linux_host/hack_scene.h"
#include "linux_host/host_choice.h"
#include "linux_host/music_lock.h"
#include "linux_host/wayland_host.h"
#include "linux_host/x_window.h"
#include "platform/host_state.h"
#include "platform/window_surface.h"
#include "scene/scene.h"

namespace {

// The ending signals reach the X11 loop through a pipe it polls, whichever thread (Mesa's,
// ALSA's) the kernel hands them to; the Wayland loop, which keeps them for its own thread,
// reads the flag.
int stopPipe[2] = {-1, -1};
volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
    int saved = errno;
    char byte = 1;
    ssize_t ignored = write(stopPipe[1], &byte, 1);
    (void)ignored;
    errno = saved;
}

bool CatchEndingSignals() {
    if (pipe2(stopPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return false;
    }
    struct sigaction action = {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(s, &action, nullptr);
    }
    return true;
}

// The window went away under a frame (the daemon destroys its window as it signals the
// hack): GL cannot be used or torn down on it any more, so the music stops here and the
// process ends at once.
[[noreturn]] void EndWithLostWindow() {
    HackScene().StopMusic();
    std::_Exit(0);
}

[[noreturn]] void EndWithXFailure(const char* line) {
    std::fprintf(stderr, "%s\n", line);
    HackScene().StopMusic();
    std::_Exit(1);
}

// One copy per session plays; the others draw in silence and take the music over when
// the copy that plays ends. (The scene opens the sound device with its first frame.)
void ShareMusic(const HackOptions& options, const std::string& display) {
    if (!options.sound) {
        SetAlsaPlaybackDevice(nullptr);
        return;
    }
    SetAlsaPlaybackGate([display] { return TakeMusicLock(display); });
}

FpsMeter fpsMeter;

void DrawFps(int width, int height) {
    // On Wayland one step of the scene is drawn on every output; the others have no step.
    if (frameDelta > 0.0f) {
        fpsMeter.Frame(WallSeconds(), CpuSeconds());
    }
    DrawFpsOverlay(fpsMeter, width, height);
}

} // namespace

int main(int argc, char** argv) {
    HackOptions options = ParseHackOptions(argc, argv, std::getenv("XSCREENSAVER_WINDOW"));
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), options.usage ? HackUsage : "");
        return 1;
    }
    if (options.help) {
        std::fputs(HackUsage, stdout);
        return 0;
    }
    if (!CatchEndingSignals()) {
        std::perror("fernwick: pipe");
        return 1;
    }
    if (ChooseHost(options, std::getenv("WAYLAND_DISPLAY"), std::getenv("DISPLAY")) ==
        LinuxHost::Wayland) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        ShareMusic(options, wayland != nullptr ? wayland : "wayland-0");
        if (options.fps) {
            SetBeforePresent(DrawFps);
        }
        return RunWaylandHack(options, &stopRequested);
    }
    std::string error;
    XTarget* target = OpenTarget(options, &error);
    if (target == nullptr) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    ShareMusic(options, TargetDisplayName(target));
    SetLostWindowHandler(EndWithLostWindow);
    SetXFailureHandler(EndWithXFailure);
    if (options.fps) {
        SetBeforePresent(DrawFps);
    }
    runMode = RunMode::Saver;
    HackSurface().window = target;
    RunHackLoop(TargetWindowOps(target), FrameIntervalMs(options), stopPipe[0]);

    // The music and the device, the scene's objects, then the context.
    HackScene().Release();
    HackSurface().window = nullptr;
    CloseTarget(target);
    return 0;
}
