#pragma once

#include "tools/content/frame_tables.h"

#include <cairo.h>

// Lights a painted figure frame with the scene's lamp (upper left): each painted part is
// rounded off between its ink outlines (lit edges towards the lamp, a darker side away from
// it, a gloss on brass and porcelain), the figure as a whole falls off towards the lower
// right, and a soft contact shadow is laid under its feet. Works inside the frame's
// rectangle less its one-pixel rim; the sheet is premultiplied ARGB32.
void LightFigureFrame(cairo_surface_t* sheet, const SheetFrame& f);
