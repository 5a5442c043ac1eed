#pragma once

#include <cairo.h>

// The hour's Roman numeral as dials carry it: IIII at four.
const char* RomanNumeral(int hour);

// Adds the outline of an hour's numeral to the current path, set in the dial's serif face
// with its cap height capHeight and condensed to width/height squeeze, centred on the
// current origin: x along the baseline, y down, baseline at capHeight / 2.
void NumeralPath(cairo_t* cr, int hour, double capHeight, double squeeze);
