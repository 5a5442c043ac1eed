#pragma once

#include "tools/content/shading.h"

// The clock face: carved surround, beaded brass bezel, the enamel track the second-markers
// sit on, minute ticks, numerals 1 to 12 and the guilloché rosette round the window.
void PaintDial(cairo_t* cr, const Light& light);
