#include "linux_host/hack_scene.h"

#include "audio/vorbis_player.h"
#include "gfx/gl.h"
#include "platform/host_state.h"
#include "platform/saver_teardown.h"
#include "scene/letterbox.h"
#include "scene/scene.h"
#include "scene/scene_music.h"
#include "scene/scene_objects.h"
#include "scene/scene_release.h"
#include "seams/surface.h"

void BeginSceneRun() {
    runMode = RunMode::Saver;
}

bool SceneBuilt() {
    return sceneBuilt;
}

void DrawSceneOn(Surface& surface, float step) {
    // The window-system operations take the scene's window back as its Surface.
    saverWindow = &surface;
    frameDelta = step;
    DrawFrame();
}

void ReshapeScene(int width, int height) {
    Viewport v = ComputeLetterbox(width, height);
    glViewport(v.x, v.y, v.width, v.height);
}

void ReleaseSceneAndSurface() {
    ReleaseRenderContext(saverWindow);
    ReleaseScene();
    saverWindow = nullptr;
}

bool SceneMusicOn() {
    return musicPlayer != nullptr;
}

void AdvanceMusicAlone(float step) {
    musicPlayer->Update(step);
}

void ReleaseMusic() {
    StopSceneMusic();
}

void TakeMusicAgain() {
    StartSceneMusic();
}
