#include "linux_host/hack_scene.h"

#include "platform/window_surface.h"
#include "scene/scene.h"

float frameDelta = 0.0f;

WindowSurface& HackSurface() {
    static WindowSurface surface;
    return surface;
}

Scene& HackScene() {
    static Scene scene(HackSurface());
    return scene;
}
