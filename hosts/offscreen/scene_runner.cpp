#include "hosts/offscreen/scene_runner.h"

#include <cmath>

#include "seams/tick_counter.h"

namespace {

long long startSeconds = 0;
const SceneRunner* active = nullptr;

LocalTime SimulatedTime() {
    double at = active != nullptr ? active->elapsed : 0.0;
    return LocalTimeAt(startSeconds + static_cast<long long>(std::floor(at)));
}

} // namespace

LocalTime LocalTimeAt(long long secondsOfDay) {
    long long s = ((secondsOfDay % 86400) + 86400) % 86400;
    return LocalTime{static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                     static_cast<int>(s % 60)};
}

SceneRunner::SceneRunner(int width, int height, LocalTime start, float step)
    : SceneRunner(width, height, start, gl11, step) {}

SceneRunner::SceneRunner(int width, int height, LocalTime start, Renderer& drawWith, float step)
    : window(width, height), surface(window.handle()), renderer(drawWith), scene(surface, renderer),
      frameStep(step) {
    startSeconds = start.hour * 3600LL + start.minute * 60LL + start.second;
    active = this;
    SetLocalTimeSource(SimulatedTime);
}

SceneRunner::~SceneRunner() {
    scene.Release();
    SetLocalTimeSource(nullptr);
    active = nullptr;
}

void SceneRunner::Frame() {
    if (frames > 0) {
        elapsed += frameStep;
    }
    AdvanceTickCount(static_cast<uint32_t>(std::lround(frameStep * 1000.0f)));
    scene.DrawFrame(frameStep);
    frames++;
}

void SceneRunner::RunFor(double seconds) {
    if (frames == 0) {
        Frame();
    }
    double until = elapsed + seconds;
    while (elapsed + frameStep <= until + 1e-9) {
        Frame();
    }
}

SceneRunner* SceneRunner::Active() {
    return const_cast<SceneRunner*>(active);
}

RgbaImage SceneRunner::Picture() const {
    return FromBottomUp(window.frontBuffer.data(), window.width, window.height);
}
