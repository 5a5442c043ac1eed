#include "linux_host/hack_scene.h"

#include "gfx/renderer_gl11.h"
#include "platform/window_surface.h"
#include "scene/scene.h"

float frameDelta = 0.0f;

WindowSurface& HackSurface() {
    static WindowSurface surface;
    return surface;
}

Scene& HackScene() {
    static RendererGl11 renderer;
    static Scene scene(HackSurface(), renderer);
    return scene;
}
