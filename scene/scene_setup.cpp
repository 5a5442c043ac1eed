// Builds the whole scene once, on the first frame.
#include "scene/scene.h"

#include "scene/letterbox.h"
#include "scene/local_clock.h"
#include "scene/scene_tables.h"
#include "seams/renderer.h"
#include "seams/surface.h"

namespace {

// The virtual screen every position of the scene is given on.
constexpr View2D VirtualScreen = {1024.0f, 768.0f, Blend::Alpha};

void AddFrames(AnimSprite& sprite, const FrameRect* rows, int count) {
    for (int i = 0; i < count; i++) {
        const FrameRect& r = rows[i];
        sprite.AddFrame(r.pivotX, r.pivotY, r.left, r.top, r.width, r.height);
    }
}

boost::shared_ptr<AnimSprite> BuildFigure(Renderer& renderer, const FigureTable& table) {
    boost::shared_ptr<AnimSprite> sprite(new AnimSprite(GetTexture(renderer, table.resourceId)));
    AddFrames(*sprite, table.frames, table.frameCount);
    for (int i = 0; i < table.timelineCount; i++) {
        sprite->AddFrameList(0, table.timeline[i].frameList, table.timeline[i].secondsPerStep);
    }
    return sprite;
}

} // namespace

void Scene::SetupScene() {
    int clientWidth = 0;
    int clientHeight = 0;
    surface_->SizeInPixels(&clientWidth, &clientHeight);
    if (!surface_->MakeCurrent()) {
        return;
    }
    haveContext = true;

    StartMusic();

    Reshape(clientWidth, clientHeight);
    renderer_.Begin2D(VirtualScreen);

    hourHandTexture = GetTexture(renderer_, HourHandResource);
    minuteHandTexture = GetTexture(renderer_, MinuteHandResource);
    hourShadowTexture = GetTexture(renderer_, HourShadowResource);
    minuteShadowTexture = GetTexture(renderer_, MinuteShadowResource);
    backgroundTexture = GetTexture(renderer_, BackgroundResource);
    overlayTexture = GetTexture(renderer_, OverlayResource);

    figureTopLeft = BuildFigure(renderer_, figureTables[0]);
    figureBottomLeft = BuildFigure(renderer_, figureTables[1]);
    figureBottomRight = BuildFigure(renderer_, figureTables[2]);
    figureTopRight = BuildFigure(renderer_, figureTables[3]);

    for (int i = 0; i < MarkerCount; i++) {
        secondMarkers[i].reset(new AnimSprite(GetTexture(renderer_, MarkerResource)));
        AddFrames(*secondMarkers[i], markerFrames, MarkerFrameCount);
        secondMarkers[i]->AddFrameList(0, markerLightUp.frameList, markerLightUp.secondsPerStep);
        secondMarkers[i]->AddFrameList(1, markerGoDark.frameList, markerGoDark.secondsPerStep);
    }

    // The markers up to the current second show lit; the last light-up step is frame 11.
    LocalTime now = ReadLocalTime();
    for (int i = 0; i < MarkerCount && i <= now.second; i++) {
        secondMarkers[i]->ShowStep(0, 10);
    }

    sceneBuilt = true;
    pulseTime = 0.0f;
}
