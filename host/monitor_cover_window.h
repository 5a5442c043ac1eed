#pragma once

#include "platform/handles.h"

// Puts a black cover window, owned by the saver window and so destroyed with it, over
// every monitor that ChooseCoverRects picks. Input on a cover ends the run as it would on
// the saver window.
void CoverOtherMonitors(ModuleHandle instance, WindowHandle saver);
