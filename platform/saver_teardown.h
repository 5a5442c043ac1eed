#pragma once

#include "platform/handles.h"

// The OpenGL part of WM_DESTROY: no context current, renderContext deleted (when a scene
// was built) and cleared. The device context taken for this is released again.
void ReleaseRenderContext(WindowHandle window);
