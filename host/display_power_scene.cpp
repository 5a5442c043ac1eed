#include "host/display_power.h"

#include "scene/scene_music.h"
#include "scene/scene_objects.h"

void FollowDisplayPower(bool* drawingStopped, uintptr_t event, const void* setting) {
    switch (DecideDisplayPower(*drawingStopped, sceneBuilt, event, setting)) {
    case DisplayPowerAction::StopDrawing:
        *drawingStopped = true;
        StopSceneMusic();
        break;
    case DisplayPowerAction::DrawAgainWithMusic:
        StartSceneMusic();
        *drawingStopped = false;
        break;
    case DisplayPowerAction::DrawAgain:
        *drawingStopped = false;
        break;
    case DisplayPowerAction::None:
        break;
    }
}
