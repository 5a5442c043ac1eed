#pragma once

#include "tools/content/shading.h"

// The carved walnut case behind the dial: wood grain, mouldings, medallions and the
// four arched niches with their pedestals.
void PaintWood(cairo_surface_t* target, const Light& light);
void PaintMouldings(cairo_t* cr, const Light& light);
void PaintNiches(cairo_t* cr, const Light& light);
