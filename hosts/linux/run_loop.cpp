#include "hosts/linux/run_loop.h"

#include <cstdlib>

#include "hosts/linux/fps_overlay.h"
#include "hosts/linux/hack_scene.h"
#include "scene/frame_pacing.h"
#include "seams/tick_counter.h"

int MsUntilNextFrame(uint32_t last, uint32_t now, int intervalMs) {
    int32_t elapsed = static_cast<int32_t>(now - last);
    int32_t wait = intervalMs - elapsed;
    return wait < 1 ? 1 : wait;
}

bool HackFrameDue(uint32_t last, uint32_t now, int intervalMs, float* step) {
    int32_t elapsed = static_cast<int32_t>(now - last);
    return elapsed >= intervalMs && FrameDue(last, now, step);
}

namespace {

// When no surface has wanted a frame for this long (screens powered off, something over
// every output), the music lets go of the sound device.
constexpr int32_t QuietAfterMs = 3000;

// The one surface the scene draws on: the window or output drawn now, with the -fps
// overlay over each frame before it is shown.
class AimedSurface final : public Surface {
  public:
    bool fps = false;

    void Aim(Surface* surface, bool countsFrame) {
        target = surface;
        counts = countsFrame;
    }
    void Forget(Surface* surface) {
        if (target == surface) {
            target = nullptr;
        }
    }
    bool MakeCurrent() override { return target != nullptr && target->MakeCurrent(); }
    void Present() override {
        if (target == nullptr) {
            return;
        }
        if (fps) {
            int width = 0;
            int height = 0;
            target->SizeInPixels(&width, &height);
            // On Wayland one step of the scene is drawn on every output; it counts once.
            if (counts) {
                meter.Frame(WallSeconds(), CpuSeconds());
            }
            DrawFpsOverlay(meter, width, height);
        }
        target->Present();
    }
    void SizeInPixels(int* width, int* height) override {
        *width = 0;
        *height = 0;
        if (target != nullptr) {
            target->SizeInPixels(width, height);
        }
    }
    // A surface dropped since it was drawn on took nothing with it: the context then ends
    // with the window system.
    void Release() override {
        if (target != nullptr) {
            target->Release();
        }
    }

  private:
    Surface* target = nullptr;
    bool counts = false;
    FpsMeter meter;
};

AimedSurface aimed;

struct LoopState {
    std::vector<Surface*> ready;
    int shapedWidth = -1; // the size the letterbox was last set for
    int shapedHeight = -1;
    bool shown = false;
};

// One frame of the scene on every ready surface; false when none could be drawn.
bool DrawOnSurfaces(const WindowSystem& windows, LoopState& state, float step) {
    bool first = true;
    for (Surface* s : state.ready) {
        bool built = SceneBuilt();
        if (built) {
            if (!s->MakeCurrent()) {
                continue;
            }
            int width = 0;
            int height = 0;
            s->SizeInPixels(&width, &height);
            if (width != state.shapedWidth || height != state.shapedHeight) {
                ReshapeScene(width, height);
                state.shapedWidth = width;
                state.shapedHeight = height;
            }
        }
        windows.frameStarting(s);
        aimed.Aim(s, first);
        DrawSceneOn(aimed, first ? step : 0.0f);
        first = false;
        if (!built && SceneBuilt()) {
            // The scene set its letterbox for this size as it was built.
            s->SizeInPixels(&state.shapedWidth, &state.shapedHeight);
        }
        if (!state.shown && SceneBuilt()) {
            state.shown = true;
            windows.firstShown();
        }
    }
    return !first;
}

bool RunFrames(const WindowSystem& windows, const HackRun& run) {
    LoopState state;
    uint32_t last = ReadTickCount();
    uint32_t lastDrawn = last;
    bool quiet = false;
    while (!*run.stop) {
        WindowState ws = windows.update();
        if (ws != WindowState::Running) {
            return ws == WindowState::Ended;
        }
        state.ready.clear();
        windows.readySurfaces(&state.ready);
        bool anyReady = !state.ready.empty();
        bool music = SceneMusicOn();
        uint32_t now = ReadTickCount();
        float step = 0.0f;
        int wait = -1;
        if (anyReady || music) {
            if (HackFrameDue(last, now, run.intervalMs, &step)) {
                if (quiet && anyReady) {
                    TakeMusicAgain();
                    quiet = false;
                }
                // With no surface wanting a frame nothing is drawn; the music plays on for
                // a while, then stops until frames are wanted again.
                if (DrawOnSurfaces(windows, state, step)) {
                    lastDrawn = now;
                } else if (music && static_cast<int32_t>(now - lastDrawn) >= QuietAfterMs) {
                    ReleaseMusic();
                    quiet = true;
                } else if (music) {
                    AdvanceMusicAlone(step);
                }
                last = now;
                // Frames slower than the interval come back to back: a look that does not
                // sleep still lets a pending signal in.
                wait = 0;
            } else {
                wait = MsUntilNextFrame(last, now, run.intervalMs);
            }
        }
        if (!windows.wait(wait, run.waitMask)) {
            return false;
        }
    }
    return true;
}

} // namespace

void ForgetDrawnSurface(Surface* surface) {
    aimed.Forget(surface);
}

int RunHackLoop(const WindowSystem& windows, const HackRun& run) {
    aimed.fps = run.fps;
    bool ok = RunFrames(windows, run);
    ReleaseSceneAndSurface();
    aimed.Aim(nullptr, false);
    windows.close();
    return ok ? 0 : 1;
}

void EndHackAtOnce(int status) {
    ReleaseMusic();
    std::_Exit(status);
}
