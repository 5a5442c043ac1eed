// The per-frame operation: update and draw the scene back to front, then present it.
#include "scene/scene.h"

#include "audio/vorbis_player.h"
#include "scene/clock_math.h"
#include "scene/local_clock.h"
#include "scene/scene_tables.h"
#include "seams/renderer.h"
#include "seams/surface.h"

void Scene::SecondEvents(int s) {
    if (s == lastSecond) {
        return;
    }
    // No player while the host has let go of the sound device.
    if (musicPlayer && !musicPlayer->IsPlaying()) {
        musicPlayer->Restart(false);
    }
    lastSecond = s;
    if (s == 0) {
        for (int i = 1; i < MarkerCount; i++) {
            secondMarkers[i]->Play(1);
        }
    }
    secondMarkers[s]->Play(0);
}

void Scene::QuarterTrigger(int s, AnimSprite* const figures[4]) {
    if (s % 15 != 0) {
        quarterFired = false;
    } else if (!quarterFired) {
        quarterFired = true;
        int quarter = s / 15;
        if (quarter < 4) {
            figures[quarter]->Play(0);
        }
    }
}

void Scene::DrawScene(float frameDelta, bool firstCall) {
    if (musicPlayer) {
        musicPlayer->Update(frameDelta);
    }

    backgroundTexture->Draw(0, 768, 1, 1, 0, 0, 0, 1, 0);
    float p = AdvancePulse(&pulseTime, frameDelta);
    overlayTexture->Draw(0, 768, 1, 1, 0, 0, 0, OverlayAlpha(p), 1);

    for (int i = 0; i < MarkerCount; i++) {
        RingPlace place = MarkerPlace(i);
        secondMarkers[i]->Draw(place.x, place.y, 1, 1, place.angle);
    }
    AnimSprite* const figures[4] = {figureTopLeft.get(), figureBottomLeft.get(),
                                    figureBottomRight.get(), figureTopRight.get()};
    for (int q = 0; q < 4; q++) {
        figures[q]->Update(frameDelta);
        figures[q]->Draw(figureTables[q].x, figureTables[q].y, 1, 1, 0);
    }

    LocalTime now = ReadLocalTime();
    // A leap second has no marker of its own; it counts as second 59.
    int s = now.second > 59 ? 59 : (now.second < 0 ? 0 : now.second);

    for (int i = 0; i < MarkerCount; i++) {
        secondMarkers[i]->Update(frameDelta);
    }
    if (firstCall) {
        lastSecond = s;
    }
    SecondEvents(s);
    QuarterTrigger(s, figures);

    HandAngles hands = ComputeHandAngles(now.hour, now.minute, s);
    hourShadowTexture->Draw(502, 380, 1, 1, hands.hour, 42, 228, 1, 0);
    minuteShadowTexture->Draw(502, 380, 1, 1, hands.minute, 19, 318, 1, 0);
    hourHandTexture->Draw(512, 390, 1, 1, hands.hour, 42, 228, 1, 0);
    minuteHandTexture->Draw(512, 390, 1, 1, hands.minute, 19, 318, 1, 0);
}

void Scene::DrawFrame(float step) {
    surface_->BeginFrame();
    bool firstCall = !sceneStarted;
    if (firstCall) {
        sceneStarted = true;
        SetupScene();
    }
    // Without a built scene there is no context to draw with: leave the window alone.
    if (sceneBuilt) {
        renderer_.Clear();
        DrawScene(step, firstCall);
        surface_->Present();
    }
    surface_->EndFrame();
}
