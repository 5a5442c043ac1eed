#pragma once

#include <cstdint>
#include <string>

#include "gl/handles.h"

// The run mode chosen from the command line; there is no value 2.
enum class RunMode : int32_t {
    None = 0,
    Configure = 1,
    Preview = 3,
    Saver = 4,
    Install = 5,
    Uninstall = 6,
};

struct MouseRef {
    int32_t x;
    int32_t y;
};

// Process-wide values of the Windows host. One thread reads and writes them. sceneStarted
// is set as the first frame begins and arms closing input.
extern RunMode runMode;
extern ModuleHandle moduleInstance;
extern std::string productName;
extern WindowHandle saverWindow;
extern bool sceneStarted;
extern MouseRef mouseRef;
extern bool logStarted;
