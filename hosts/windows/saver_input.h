#pragma once

#include <cstdint>

// What the saver window does with one message, decided from the message, its parameters
// and runMode, sceneStarted and mouseRef. Only a full-screen run (RunMode::Saver) reacts
// to input; every other mode leaves the input messages to default processing.
struct InputDecision {
    bool postClose;         // queue WM_CLOSE to the saver window
    bool hideCursor;        // SetCursor(null) before anything else
    bool defaultProcessing; // hand the message to DefWindowProcA and return its result
};

// May record the first mouse position seen after the scene started in mouseRef.
// WM_CREATE and WM_DESTROY get no default processing; the window procedure does their work.
InputDecision DecideSaverMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
