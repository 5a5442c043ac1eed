#pragma once

#include "tools/content/shading.h"

// The round window in the middle of the dial: a night sky with a crescent moon over the
// movement's wheels, seen through curved glass.
void PaintCentreWindow(cairo_t* cr, const Light& light);
// A spoked brass wheel with teeth.
void Gear(cairo_t* cr, const Light& light, double cx, double cy, double radius, int teeth,
          double turn, double shade);
