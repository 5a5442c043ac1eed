#pragma once

#include "tools/content/frame_tables.h"

#include <cairo.h>

// Frame painters of the four corner figures: origin at the pivot, frame numbers 1-based.
void PaintConjurer(cairo_t* cr, int frame, const SheetFrame& f); // 121, card trick
void PaintScribe(cairo_t* cr, int frame, const SheetFrame& f);   // 122, quill and sheet
void PaintDandy(cairo_t* cr, int frame, const SheetFrame& f);    // 123, cane
void PaintLady(cairo_t* cr, int frame, const SheetFrame& f);     // 124, skull
