#pragma once

#include "tools/content/shading.h"

// The whole clock picture (1024 x 768, opaque) in the given light: 120 in the background
// light, 126 in the warmer overlay light.
cairo_surface_t* PaintClockScene(const Light& light);
