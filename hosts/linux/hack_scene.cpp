// The hack's one scene, drawn with OpenGL 1.1 on whichever surface the run loop aims.
#include "hosts/linux/hack_scene.h"

#include <memory>

#include "gl/renderer_gl11.h"
#include "scene/scene.h"

namespace {

RendererGl11 renderer;
// Made with the first frame, on the surface drawn then.
std::unique_ptr<Scene> scene;

} // namespace

bool SceneBuilt() {
    return scene && scene->Built();
}

void DrawSceneOn(Surface& surface, float step) {
    // The loop hands in the one surface it aims at each output in turn.
    if (!scene) {
        scene.reset(new Scene(surface, renderer));
    }
    scene->DrawFrame(step);
}

void ReshapeScene(int width, int height) {
    if (scene) {
        scene->Reshape(width, height);
    }
}

void ReleaseSceneAndSurface() {
    if (scene) {
        scene->Release();
        scene.reset();
    }
}

bool SceneMusicOn() {
    return scene && scene->HasMusic();
}

void AdvanceMusicAlone(float step) {
    if (scene) {
        scene->AdvanceMusic(step);
    }
}

void ReleaseMusic() {
    if (scene) {
        scene->StopMusic();
    }
}

void TakeMusicAgain() {
    if (scene) {
        scene->StartMusic();
    }
}
