#include "scene/scene.h"

#include "scene/letterbox.h"
#include "seams/renderer.h"
#include "seams/surface.h"

Scene::Scene(Surface& surface, Renderer& renderer) : surface_(&surface), renderer_(renderer) {}

void Scene::Reshape(int width, int height) {
    if (!haveContext) {
        return;
    }
    const Viewport v = ComputeLetterbox(width, height);
    renderer_.SetViewport(v.x, v.y, v.width, v.height);
}

void Scene::Release() {
    StopMusic();
    for (auto& marker : secondMarkers) {
        marker.reset();
    }
    figureTopRight.reset();
    figureBottomRight.reset();
    figureBottomLeft.reset();
    figureTopLeft.reset();
    minuteShadowTexture.reset();
    hourShadowTexture.reset();
    minuteHandTexture.reset();
    hourHandTexture.reset();
    overlayTexture.reset();
    backgroundTexture.reset();
    resourceCache.clear(); // its textures belong to the context
    surface_->Release();
    pulseTime = 0.0f;
    lastSecond = 0;
    quarterFired = false;
    haveContext = false;
    sceneBuilt = false;
    sceneStarted = false;
}
