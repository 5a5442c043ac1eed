#pragma once

#include <cstdint>

// The console display's state as the system reports it (GUID_CONSOLE_DISPLAY_STATE): a
// window registered for it gets WM_POWERBROADCAST with PBT_POWERSETTINGCHANGE and a
// POWERBROADCAST_SETTING, at once with the current state and then at every change.
constexpr uintptr_t PowerSettingChangeEvent = 0x8013; // PBT_POWERSETTINGCHANGE
// GUID_CONSOLE_DISPLAY_STATE, 6fe69556-704a-47a0-8f24-c28d936fda47, as it lies in memory.
extern const unsigned char ConsoleDisplayStateGuid[16];

enum class DisplayPowerAction {
    None,
    // The display went off: no more frames, and the sound device let go, so that its
    // stream no longer keeps the PC awake.
    StopDrawing,
    // The display is on (or dimmed) again: frames again; the scene's music starts afresh
    // where the scene had music, otherwise the first frame starts it.
    DrawAgain,
    DrawAgainWithMusic,
};

// Decides from a WM_POWERBROADCAST (wParam event, lParam setting: a POWERBROADCAST_SETTING
// or null), whether frames are stopped now and whether the scene has been built. Anything
// but a well-formed display state change that alters the state gives None.
DisplayPowerAction DecideDisplayPower(bool drawingStopped, bool sceneBuilt, uintptr_t event,
                                      const void* setting);

// Carries the decision out on the run: *drawingStopped follows the display, and the
// scene's music is stopped (the sound device released) or started afresh. Defined where
// the scene is linked in.
void FollowDisplayPower(bool* drawingStopped, uintptr_t event, const void* setting);
