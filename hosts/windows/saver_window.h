#pragma once

#include "gl/handles.h"

class Scene;

// Registers "WindowsScreenSaverClass", creates the saver window (a child filling the
// parent, or a top-most popup over the primary screen when parent is null) and runs the
// frame loop until the window is gone. Returns at once when the window was not created.
void RunSaverWindow(ModuleHandle instance, WindowHandle parent);

// The one scene of the saver window, kept until process exit.
Scene& SaverScene();
// One frame of the saver's scene with the last time step the loop handed out (0 before the
// first), as the settings dialog draws it.
void DrawSaverFrame();
// The saver scene's letterbox for a new client size.
void ReshapeSaverScene(int width, int height);
// True while the saver window's OpenGL context exists (from the first frame's setup until
// WM_DESTROY).
bool SaverSceneHasContext();
