#include "hosts/windows/display_power.h"

#include "hosts/windows/saver_window.h"
#include "scene/scene.h"

void FollowDisplayPower(bool* drawingStopped, uintptr_t event, const void* setting) {
    Scene& scene = SaverScene();
    switch (DecideDisplayPower(*drawingStopped, scene.Built(), event, setting)) {
    case DisplayPowerAction::StopDrawing:
        *drawingStopped = true;
        scene.StopMusic();
        break;
    case DisplayPowerAction::DrawAgainWithMusic:
        scene.StartMusic();
        *drawingStopped = false;
        break;
    case DisplayPowerAction::DrawAgain:
        *drawingStopped = false;
        break;
    case DisplayPowerAction::None:
        break;
    }
}
