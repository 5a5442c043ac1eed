#pragma once

#include "platform/handles.h"

// The scene's per-frame operation, called by the host's frame loop. Its first call sets
// sceneStarted and builds the scene with SetupScene.
void DrawFrame();
void SetupScene(WindowHandle window, DeviceContext dc);
