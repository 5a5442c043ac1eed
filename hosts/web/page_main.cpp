// The clock on a web page: one scene on the page's canvas, drawn with OpenGL ES 2 (WebGL)
// from the browser's frame callback, its music through Web Audio.
#include <memory>

#include <emscripten.h>
#include <emscripten/html5.h>

#include "gl/renderer_es2.h"
#include "hosts/web/canvas_surface.h"
#include "hosts/web/page_bridge.h"
#include "scene/frame_pacing.h"
#include "scene/scene.h"

namespace {

const char* const kNoWebGl =
    "This browser cannot draw the clock: WebGL is turned off or not available here.";
const char* const kNotDrawn = "The clock could not be drawn in this browser.";

CanvasSurface surface("#clock");
RendererEs2 renderer;
std::unique_ptr<Scene> scene;

struct PageLoop {
    double lastFrameMs = 0.0;
    int shapedWidth = -1; // the size the letterbox was last set for
    int shapedHeight = -1;
    bool musicLetGo = false;
} loop;

// Frames come with the display's refresh: at 60 Hz every second one is 33.3 ms after the
// last, which a gate on whole milliseconds (more than 33) would turn into every third.
bool PageFrameDue(double lastMs, double nowMs, float* step) {
    double elapsed = nowMs - lastMs;
    if (elapsed < FrameGateMs) {
        return false;
    }
    double clamped = elapsed < FrameGateMs + 1  ? FrameGateMs + 1
                     : elapsed > MaxFrameStepMs ? MaxFrameStepMs
                                                : elapsed;
    *step = static_cast<float>(clamped / 1000.0);
    return true;
}

void Give(const char* message) {
    fw_page_message(message);
    scene->Release();
    scene.reset();
}

EM_BOOL OnAnimationFrame(double now, void*) {
    if (!scene) {
        return EM_FALSE;
    }
    // A canvas resized is blank until drawn: it is drawn in the same callback.
    bool resized = fw_page_fit_canvas() != 0;
    float step = 0.0f;
    bool due = PageFrameDue(loop.lastFrameMs, now, &step);
    if (!due && !(resized && scene->Built())) {
        return EM_TRUE;
    }
    if (due) {
        loop.lastFrameMs = now;
    } else {
        step = 0.0f;
    }
    bool built = scene->Built();
    if (built) {
        if (!surface.MakeCurrent()) {
            Give(kNotDrawn);
            return EM_FALSE;
        }
        int width = 0;
        int height = 0;
        surface.SizeInPixels(&width, &height);
        if (width != loop.shapedWidth || height != loop.shapedHeight) {
            scene->Reshape(width, height);
            loop.shapedWidth = width;
            loop.shapedHeight = height;
        }
    }
    scene->DrawFrame(step);
    if (!built) {
        if (!scene->Built() || !renderer.Ready()) {
            Give(kNotDrawn);
            return EM_FALSE;
        }
        // The scene set its letterbox for this size as it was built.
        surface.SizeInPixels(&loop.shapedWidth, &loop.shapedHeight);
        fw_page_first_frame();
    }
    return EM_TRUE;
}

} // namespace

// A hidden page draws nothing, so nothing would refill the ring: the music lets go of the
// sound and begins again, at the next second, when the page shows.
extern "C" EMSCRIPTEN_KEEPALIVE void fw_page_shown(int shown) {
    if (!scene) {
        return;
    }
    if (!shown && scene->HasMusic()) {
        scene->StopMusic();
        loop.musicLetGo = true;
    } else if (shown && loop.musicLetGo) {
        loop.musicLetGo = false;
        scene->StartMusic();
    }
}

// Browsers play nothing before a gesture: the music begins when the sound is ready, at the
// next second, as at the start (a scene not yet started opens it with its first frame).
extern "C" EMSCRIPTEN_KEEPALIVE void fw_page_sound_ready(void) {
    if (!scene || !scene->Started() || loop.musicLetGo) {
        return;
    }
    scene->StopMusic();
    scene->StartMusic();
}

int main() {
    fw_page_fit_canvas();
    if (!surface.MakeCurrent()) {
        fw_page_message(kNoWebGl);
        return 0;
    }
    scene.reset(new Scene(surface, renderer));
    loop.lastFrameMs = emscripten_get_now() - MaxFrameStepMs;
    emscripten_request_animation_frame_loop(OnAnimationFrame, nullptr);
    return 0;
}
