#pragma once

#include "tools/content/frame_tables.h"

#include <cairo.h>
#include <functional>

// Paints one frame: called with the origin at the frame's pivot (y down) and drawing
// clipped to the frame's rectangle less a one-pixel border, so that a filtered lookup
// at a frame's edge never picks up its neighbour.
using FramePainter = std::function<void(cairo_t* cr, int frame, const SheetFrame& f)>;

// A transparent sheet of the sheet's size with every frame painted into its rectangle.
cairo_surface_t* PaintSheet(const SpriteSheetSpec& sheet, const FramePainter& paint);
