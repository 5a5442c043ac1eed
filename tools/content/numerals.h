#pragma once

#include <cairo.h>

// Adds the outline strokes of a number's digits to the current path, in a box of the given
// height whose top centre is at (cx, top). Stroke the path to draw them.
void NumeralPath(cairo_t* cr, int number, double cx, double top, double height);
// Width of a number's digits at the given height.
double NumeralWidth(int number, double height);
