#include "tools/content/pictures.h"

#include "tools/content/shading.h"

#include <cmath>

cairo_surface_t* PaintPendulum() {
    const Light light = BackgroundLight();
    cairo_surface_t* s = NewSurface(26, 226);
    cairo_t* cr = cairo_create(s);
    // Suspension block, rod and a lenticular bob.
    cairo_rectangle(cr, 7, 1, 12, 12);
    SetColor(cr, {0.12, 0.07, 0.02});
    cairo_fill(cr);
    cairo_rectangle(cr, 8, 2, 10, 10);
    FillBrass(cr, light);
    cairo_rectangle(cr, 11, 12, 4, 190);
    SetColor(cr, {0.12, 0.07, 0.02});
    cairo_fill(cr);
    cairo_rectangle(cr, 11.6, 12, 2.8, 190);
    FillBrass(cr, light);
    cairo_arc(cr, 13, 212, 12, 0, 2 * M_PI);
    SetColor(cr, {0.12, 0.07, 0.02});
    cairo_fill(cr);
    cairo_pattern_t* bob = cairo_pattern_create_radial(9, 207, 1, 13, 212, 11.5);
    AddStop(bob, 0, {1.0, 0.93, 0.7});
    AddStop(bob, 0.45, {0.8, 0.6, 0.26});
    AddStop(bob, 1, {0.35, 0.21, 0.06});
    cairo_arc(cr, 13, 212, 11.2, 0, 2 * M_PI);
    cairo_set_source(cr, bob);
    cairo_fill(cr);
    cairo_pattern_destroy(bob);
    cairo_destroy(cr);
    return s;
}
