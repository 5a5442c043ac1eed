// Renders the saver's scene offscreen and writes PNG frames of it.
//
//   fw_render --time HH:MM:SS [--run SECONDS] [--size WxH] [--step SECONDS]
//             [--frames N] [--pulse SECONDS] --out FILE.png
//
// The scene is built at the given local time, runs for --run seconds of frames (default 0:
// the first frame), and the last frame is written. --frames N writes the last N frames as
// FILE-0001.png ...; --pulse draws one more final frame with the overlay's pulse at that
// position (0: darkest overlay, 3: brightest).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "hosts/offscreen/scene_runner.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: fw_render --time HH:MM:SS [--run SECONDS] [--size WxH] "
                         "[--step SECONDS] [--frames N] [--pulse SECONDS] --out FILE.png\n");
    return 2;
}

std::string NumberedPath(const std::string& out, int n) {
    std::string base = out;
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ".png") == 0) {
        base.resize(base.size() - 4);
    }
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%04d.png", n);
    return base + suffix;
}

} // namespace

int main(int argc, char** argv) {
    LocalTime start{-1, 0, 0};
    double run = 0.0;
    int width = 1024, height = 768, frames = 1;
    float step = 0.034f, pulse = -1.0f;
    std::string out;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (v == nullptr) {
            return Usage();
        }
        if (a == "--time" &&
            std::sscanf(v, "%d:%d:%d", &start.hour, &start.minute, &start.second) == 3) {
        } else if (a == "--run") {
            run = std::atof(v);
        } else if (a == "--size" && std::sscanf(v, "%dx%d", &width, &height) == 2) {
        } else if (a == "--step") {
            step = static_cast<float>(std::atof(v));
        } else if (a == "--frames") {
            frames = std::atoi(v);
        } else if (a == "--pulse") {
            pulse = static_cast<float>(std::atof(v));
        } else if (a == "--out") {
            out = v;
        } else {
            return Usage();
        }
        i++;
    }
    if (start.hour < 0 || start.hour > 23 || start.minute < 0 || start.minute > 59 ||
        start.second < 0 || start.second > 59 || out.empty() || width <= 0 || height <= 0 ||
        frames < 1 || step < 0.001f || run < 0) {
        return Usage();
    }

    SceneRunner runner(width, height, start, step);
    runner.RunFor(run);
    if (!runner.scene.Built()) {
        std::fprintf(stderr, "fw_render: the scene could not be built\n");
        return 1;
    }
    for (int n = 1; n <= frames; n++) {
        if (n > 1) {
            runner.Frame();
        }
        if (n == frames && pulse >= 0) {
            runner.scene.pulseTime = pulse; // one more frame, drawn at that point of the pulse
            runner.Frame();
        }
        std::string path = frames > 1 ? NumberedPath(out, n) : out;
        if (!WritePng(path, runner.Picture())) {
            std::fprintf(stderr, "fw_render: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
