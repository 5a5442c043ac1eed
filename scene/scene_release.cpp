#include "scene/scene_release.h"

#include "platform/gl_window.h"
#include "platform/host_state.h"
#include "scene/scene_music.h"
#include "scene/scene_objects.h"

void ReleaseScene() {
    StopSceneMusic();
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
    resourceCache.clear();
    if (renderContext != nullptr) {
        MakeRenderContextCurrent(nullptr, nullptr);
        DeleteRenderContext(renderContext);
        renderContext = nullptr;
    }
    pulseTime = 0.0f;
    lastSecond = 0;
    quarterFired = false;
    sceneBuilt = false;
    sceneStarted = false;
}
