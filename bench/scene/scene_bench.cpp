// Scene benchmarks, each against a baseline measured in the same run:
//   setup (all decoding and uploads) against bare decoding of the same pictures;
//   one frame at 1024 x 768 and 1920 x 1080 against a minimal loop drawing the same quads
//   with the same textures; heap allocations per frame after setup.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "gl/gl.h"
#include "gfx/resource_stream.h"
#include "scene/scene.h"
#include "hosts/offscreen/scene_runner.h"

namespace {

// The scene of the runner alive now.
Scene& TheScene() {
    return SceneRunner::Active()->scene;
}

long allocations = 0;
} // namespace
void* operator new(size_t size) {
    allocations++;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

using Clock = std::chrono::steady_clock;
double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

const int pictureIds[] = {114, 116, 127, 128, 120, 126, 121, 122, 123, 124, 125};

double BareDecodeMs() {
    auto t0 = Clock::now();
    for (int id : pictureIds) {
        uint32_t w = 0, h = 0;
        int channels = 4;
        unsigned char* pixels = nullptr;
        if (DecodePngResource(static_cast<uint16_t>(id), &w, &h, &channels, &pixels) == 1) {
            std::free(pixels);
        }
    }
    return Ms(t0, Clock::now());
}

void Quad(const TexRes& t, float x, float y, float w, float h) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(x, y, 0);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, t.texture.textureName);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(0, -h, 0);
    glTexCoord2f(1, 0);
    glVertex3f(w, -h, 0);
    glTexCoord2f(1, 1);
    glVertex3f(w, 0, 0);
    glTexCoord2f(0, 1);
    glVertex3f(0, 0, 0);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

// The same 70 quads as a frame: 6 whole pictures, 60 marker cells, 4 figure cells.
void MinimalFrame(WindowSurface& surface) {
    surface.BeginFrame();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Quad(*TheScene().backgroundTexture, 0, 768, 1024, 768);
    Quad(*TheScene().overlayTexture, 0, 768, 1024, 768);
    const TexRes& marker = *TheScene().secondMarkers[0]->texture;
    for (int i = 0; i < MarkerCount; i++) {
        Quad(marker, 100 + i * 10, 700, 34, 28);
    }
    for (AnimSprite* f : {TheScene().figureTopLeft.get(), TheScene().figureBottomLeft.get(),
                          TheScene().figureBottomRight.get(), TheScene().figureTopRight.get()}) {
        Quad(*f->texture, 100, 300, 100, 180);
    }
    Quad(*TheScene().hourShadowTexture, 502, 380, 84, 218);
    Quad(*TheScene().minuteShadowTexture, 502, 380, 38, 336);
    Quad(*TheScene().hourHandTexture, 512, 390, 84, 218);
    Quad(*TheScene().minuteHandTexture, 512, 390, 38, 336);
    surface.Present();
    surface.EndFrame();
}

void FrameBench(int width, int height) {
    SceneRunner runner(width, height, LocalTime{10, 8, 30});
    runner.RunFor(1.0);
    // Alternating rounds, best of each: the machine is shared, so take the least disturbed.
    const int n = 30;
    double scene = 1e9, minimal = 1e9;
    for (int round = 0; round < 4; round++) {
        auto t0 = Clock::now();
        for (int i = 0; i < n; i++) {
            runner.Frame();
        }
        scene = std::min(scene, Ms(t0, Clock::now()) / n);
        t0 = Clock::now();
        for (int i = 0; i < n; i++) {
            MinimalFrame(runner.surface);
        }
        minimal = std::min(minimal, Ms(t0, Clock::now()) / n);
    }
    std::printf("frame %4dx%-4d   DrawFrame %8.2f ms   minimal 70 quads %8.2f ms   ratio %.2f\n",
                width, height, scene, minimal, scene / minimal);
}

} // namespace

int main() {
    double decode = BareDecodeMs();
    auto t0 = Clock::now();
    {
        SceneRunner runner(1024, 768, LocalTime{10, 8, 30});
        runner.Frame(); // setup plus one frame
        double setup = Ms(t0, Clock::now());
        std::printf("setup             SetupScene+frame %8.2f ms   bare decoding %8.2f ms   "
                    "ratio %.2f\n",
                    setup, decode, setup / decode);

        runner.RunFor(2.0);
        // Seconds change, markers light, a figure plays, the sweep at second 0 comes.
        long before = allocations;
        int frames = 0;
        while (runner.elapsed < 35.0) {
            runner.Frame();
            frames++;
        }
        std::printf("allocations       %ld in %d frames after setup (%.3f per frame, goal 0)\n",
                    allocations - before, frames, double(allocations - before) / frames);
    }
    FrameBench(1024, 768);
    FrameBench(1920, 1080);
    return 0;
}
