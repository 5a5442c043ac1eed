// Builds the whole scene once, on the first frame.
#include "scene/scene.h"

#include "gfx/gl.h"
#include "scene/letterbox.h"
#include "scene/local_clock.h"
#include "scene/scene_tables.h"
#include "seams/surface.h"

namespace {

void ApplyGlState() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 1024, 0, 768, -100, 100);
    glMatrixMode(GL_MODELVIEW);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GEQUAL, 0.7f);
}

void AddFrames(AnimSprite& sprite, const FrameRect* rows, int count) {
    for (int i = 0; i < count; i++) {
        const FrameRect& r = rows[i];
        sprite.AddFrame(r.pivotX, r.pivotY, r.left, r.top, r.width, r.height);
    }
}

boost::shared_ptr<AnimSprite> BuildFigure(const FigureTable& table) {
    boost::shared_ptr<AnimSprite> sprite(new AnimSprite(GetTexture(table.resourceId)));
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
    ApplyGlState();

    hourHandTexture = GetTexture(HourHandResource);
    minuteHandTexture = GetTexture(MinuteHandResource);
    hourShadowTexture = GetTexture(HourShadowResource);
    minuteShadowTexture = GetTexture(MinuteShadowResource);
    backgroundTexture = GetTexture(BackgroundResource);
    overlayTexture = GetTexture(OverlayResource);

    figureTopLeft = BuildFigure(figureTables[0]);
    figureBottomLeft = BuildFigure(figureTables[1]);
    figureBottomRight = BuildFigure(figureTables[2]);
    figureTopRight = BuildFigure(figureTables[3]);

    for (int i = 0; i < MarkerCount; i++) {
        secondMarkers[i].reset(new AnimSprite(GetTexture(MarkerResource)));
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
