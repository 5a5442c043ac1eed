// The hack's own loop in a window of its own for FW_BENCH_SECONDS (default 30): its CPU use
// (user + system time over wall time) beside the frames it drew and the mean time inside a
// frame. The baseline, measured first in the same run, is a loop that never sleeps, as the
// Windows saver's message loop does: one core, or what of it the machine gives.
//   xvfb-run -a -s "-screen 0 1024x768x24" build/native/bench/linux_host/fw_hack_bench
#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

#include "hosts/linux/sound_sink_alsa.h"
#include "hosts/linux/ending_signals.h"
#include "hosts/linux/hack_options.h"
#include "hosts/linux/run_loop.h"
#include "scene/frame_pacing.h"
#include "seams/tick_counter.h"

using Clock = std::chrono::steady_clock;

namespace {

long frames = 0;
double msInFrames = 0.0;

double CpuSeconds() {
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double Seconds(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

struct Share {
    double wall;
    double cpu;
    double Use() const { return wall > 0 ? cpu / wall : 0; }
};

// The Windows loop's shape: ask for the next frame over and over, never waiting.
Share NeverSleepingLoop(double seconds) {
    const double cpu0 = CpuSeconds();
    const Clock::time_point t0 = Clock::now();
    uint32_t last = ReadTickCount();
    volatile long due = 0;
    while (Seconds(t0, Clock::now()) < seconds) {
        float step = 0.0f;
        uint32_t now = ReadTickCount();
        if (FrameDue(last, now, &step)) {
            last = now;
            due = due + 1;
        }
    }
    return {Seconds(t0, Clock::now()), CpuSeconds() - cpu0};
}

} // namespace

// The loop's calls to DrawFrame come here (linked with --wrap): counted and timed.
class Scene;
extern "C" void __real__ZN5Scene9DrawFrameEf(Scene* scene, float step);
extern "C" void __wrap__ZN5Scene9DrawFrameEf(Scene* scene, float step) {
    const Clock::time_point t0 = Clock::now();
    __real__ZN5Scene9DrawFrameEf(scene, step);
    msInFrames += Seconds(t0, Clock::now()) * 1000.0;
    frames++;
}

int main() {
    const char* text = std::getenv("FW_BENCH_SECONDS");
    const int seconds = text && std::atoi(text) > 0 ? std::atoi(text) : 30;
    const Share spin = NeverSleepingLoop(3.0);

    HackOptions options;
    options.sound = std::getenv("FW_BENCH_SOUND") != nullptr;
    if (!options.sound) {
        SetAlsaPlaybackDevice(nullptr);
    }
    // The run ends as a hack does: with SIGTERM, here after the bench's seconds.
    HackRun run;
    sigset_t waitMask;
    run.stop = CatchEndingSignals(&waitMask);
    run.waitMask = &waitMask;
    run.intervalMs = FrameIntervalMs(options);
    const WindowSystem& windows = X11WindowSystem();
    if (!windows.open(options)) {
        std::fputs("(run it under xvfb-run -a)\n", stderr);
        return 1;
    }
    const double cpu0 = CpuSeconds();
    const Clock::time_point t0 = Clock::now();
    std::thread([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        kill(getpid(), SIGTERM);
    }).detach();
    RunHackLoop(windows, run);
    const Share hack = {Seconds(t0, Clock::now()), CpuSeconds() - cpu0};

    std::printf("never-sleeping loop: %.2f s of CPU in %.2f s, %.0f%% of a core\n", spin.cpu,
                spin.wall, 100 * spin.Use());
    std::printf("fernwick (%s): %.2f s of CPU in %.2f s, %.0f%% of a core\n",
                options.sound ? "with music" : "no sound", hack.cpu, hack.wall, 100 * hack.Use());
    std::printf("frames: %ld, %.1f per second, %.2f ms inside a frame on average\n", frames,
                frames / hack.wall, frames > 0 ? msInFrames / frames : 0.0);
    std::printf("ratio fernwick / never-sleeping loop: %.2f\n",
                spin.Use() > 0 ? hack.Use() / spin.Use() : 0.0);
    return 0;
}
