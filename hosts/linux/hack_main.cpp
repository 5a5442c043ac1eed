// fernwick: the clock scene and its music as an XScreenSaver hack, on X11 or on a Wayland
// compositor.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/linux/sound_sink_alsa.h"
#include "hosts/linux/ending_signals.h"
#include "hosts/linux/hack_options.h"
#include "hosts/linux/host_choice.h"
#include "hosts/linux/music_lock.h"
#include "hosts/linux/run_loop.h"
#include "hosts/linux/window_system.h"

namespace {

// One copy per session plays; the others draw in silence and take the music over when
// the copy that plays ends. (The scene opens the sound device with its first frame.)
void ShareMusic(const HackOptions& options, const std::string& display) {
    if (!options.sound) {
        SetAlsaPlaybackDevice(nullptr);
        return;
    }
    SetAlsaPlaybackGate([display] { return TakeMusicLock(display); });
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
    HackRun run;
    sigset_t waitMask;
    run.stop = CatchEndingSignals(&waitMask);
    run.waitMask = &waitMask;
    run.intervalMs = FrameIntervalMs(options);
    run.fps = options.fps;
    const WindowSystem& windows = ChooseHost(options, std::getenv("WAYLAND_DISPLAY"),
                                             std::getenv("DISPLAY")) == LinuxHost::Wayland
                                      ? WaylandWindowSystem()
                                      : X11WindowSystem();
    if (!windows.open(options)) {
        return 1;
    }
    ShareMusic(options, windows.displayName());
    return RunHackLoop(windows, run);
}
