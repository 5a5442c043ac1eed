// The scene through the OpenGL ES 2 renderer (the page's), offscreen at the size given:
// prints the milliseconds from nothing to the first frame drawn, and one frame's (the median
// of many, each waited for with glFinish). The page's bench sets its figures against these.
//   fw_es2_frame_bench WIDTH HEIGHT [FRAMES]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "gl/gl.h"
#include "gl/renderer_es2.h"
#include "hosts/offscreen/scene_runner.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fw_es2_frame_bench WIDTH HEIGHT [FRAMES]\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    const int frames = argc > 3 ? std::atoi(argv[3]) : 120;
    if (width <= 0 || height <= 0 || frames <= 0) {
        return 2;
    }
    RendererEs2 es2;
    std::vector<double> ms;
    double first = 0.0;
    {
        auto start = std::chrono::steady_clock::now();
        SceneRunner runner(width, height, LocalTime{19, 42, 16}, es2);
        runner.Frame();
        glFinish();
        first = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        runner.RunFor(1.0);
        if (!runner.scene.Built() || !es2.Ready()) {
            std::fprintf(stderr, "fw_es2_frame_bench: the scene could not be drawn\n");
            return 1;
        }
        glFinish();
        for (int i = 0; i < frames; i++) {
            auto t0 = std::chrono::steady_clock::now();
            runner.Frame();
            glFinish();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                    .count());
        }
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%.3f %.3f\n", first, ms[ms.size() / 2]);
    return 0;
}
