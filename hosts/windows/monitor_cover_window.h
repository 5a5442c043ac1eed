#pragma once

#include "gl/handles.h"

// Puts a black cover window, owned by the saver window and so destroyed with it, over
// every monitor that ChooseCoverRects picks. Input on a cover ends the run as it would on
// the saver window.
void CoverOtherMonitors(ModuleHandle instance, WindowHandle saver);

// After a display change: the covers that no longer fit a monitor go, monitors without one
// get one, the saver window moves to the primary monitor and its letterbox follows.
void FollowDisplayChange(ModuleHandle instance, WindowHandle saver);
