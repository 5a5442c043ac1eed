#pragma once

#include <memory>

#include "gl/renderer_gl11.h"
#include "hosts/offscreen/offscreen_window.h"
#include "gl/window_surface.h"
#include "scene/local_clock.h"
#include "scene/scene.h"
#include "hosts/offscreen/png_io.h"

// Runs the saver's scene in an offscreen window as the host's frame loop would: each frame
// moves the tick counter and a simulated local clock by one frame step and draws with it.
// One runner at a time (the local clock and the texture cache are process-wide).
class SceneRunner {
  public:
    SceneRunner(int width, int height, LocalTime start, float frameStep = 0.034f);
    // The same through another renderer, which outlives the runner.
    SceneRunner(int width, int height, LocalTime start, Renderer& renderer,
                float frameStep = 0.034f);
    ~SceneRunner();

    void Frame();
    // Frames until at least this many seconds have passed since the first frame.
    void RunFor(double seconds);
    // Moves the simulated clock without drawing (a stalled or reset clock).
    void SkipSeconds(double seconds) { elapsed += seconds; }
    RgbaImage Picture() const;
    // The runner alive now, or null.
    static SceneRunner* Active();

    OffscreenWindow window;
    WindowSurface surface;
    RendererGl11 gl11;
    Renderer& renderer; // gl11 unless another was handed in
    Scene scene;
    float frameStep;
    double elapsed = 0.0; // seconds of running since the first frame
    int frames = 0;
};

// Seconds of the day as a local time, wrapping at midnight.
LocalTime LocalTimeAt(long long secondsOfDay);
