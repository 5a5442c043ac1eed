#pragma once

#include "platform/handles.h"

// Registers "WindowsScreenSaverClass", creates the saver window (a child filling the
// parent, or a top-most popup over the primary screen when parent is null) and runs the
// frame loop until the window is gone. Returns at once when the window was not created.
void RunSaverWindow(ModuleHandle instance, WindowHandle parent);
