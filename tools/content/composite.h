#pragma once

#include <cairo.h>
#include <string>

// The scene as the saver layers it, from the pictures in a resources folder: background,
// overlay at the pulse value p (0..1), markers 0..litUpTo lit, the four figures on the
// given frames, the hand shadows and the hands at h:m:s. Null if a picture is missing.
struct SceneMoment {
    int hours, minutes, seconds;
    double pulse;
    int litUpTo;
    int figureFrames[4]; // top left, bottom left, bottom right, top right
};
cairo_surface_t* ComposeScene(const std::string& resources, const SceneMoment& moment);

// Draws a picture region turned about its pivot, placed at virtual-screen (x, y).
void DrawRegionAt(cairo_t* cr, cairo_surface_t* picture, double x, double y, double angle,
                  double pivotX, double pivotY, int left, int top, int width, int height);
// The resource file of an id in a folder (resources/<id>_<name>.png), or "".
std::string ResourceFile(const std::string& dir, int id);
