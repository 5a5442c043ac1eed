#pragma once

#include <cairo.h>

// Small pictures: the hands (114, 116), their shadows (127, 128), the second-marker sheet
// (125) and the pendulum (4). Callers destroy the surfaces.
cairo_surface_t* PaintHourHand();
cairo_surface_t* PaintMinuteHand();
// The silhouette of a hand as a soft translucent shadow of the same size.
cairo_surface_t* ShadowOf(cairo_surface_t* hand);
cairo_surface_t* PaintMarkerSheet();
cairo_surface_t* PaintPendulum();
