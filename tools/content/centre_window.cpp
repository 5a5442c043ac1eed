#include "tools/content/centre_window.h"

#include "tools/content/noise.h"
#include "tools/content/scene_layout.h"

#include <cmath>

using namespace layout;

void Gear(cairo_t* cr, const Light& light, double cx, double cy, double radius, int teeth,
          double turn, double shade) {
    cairo_new_path(cr);
    const double tooth = 2 * M_PI / teeth;
    for (int i = 0; i < teeth; ++i) {
        const double a = turn + i * tooth;
        const double rOut = radius, rIn = radius - 5;
        cairo_line_to(cr, cx + rIn * std::cos(a), cy + rIn * std::sin(a));
        cairo_line_to(cr, cx + rOut * std::cos(a + tooth * 0.2),
                      cy + rOut * std::sin(a + tooth * 0.2));
        cairo_line_to(cr, cx + rOut * std::cos(a + tooth * 0.5),
                      cy + rOut * std::sin(a + tooth * 0.5));
        cairo_line_to(cr, cx + rIn * std::cos(a + tooth * 0.7),
                      cy + rIn * std::sin(a + tooth * 0.7));
    }
    cairo_close_path(cr);
    // Crossings: the wheel is cut out between five spokes.
    for (int s = 0; s < 5; ++s) {
        const double a0 = turn + s * 2 * M_PI / 5 + 0.16, a1 = a0 + 2 * M_PI / 5 - 0.32;
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, radius - 10, a0, a1);
        cairo_arc_negative(cr, cx, cy, radius * 0.28, a1 - 0.1, a0 + 0.1);
        cairo_close_path(cr);
    }
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillBrass(cr, light, true);
    cairo_set_source_rgba(cr, 0, 0, 0, 1 - shade);
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius * 0.14, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.05, 0.03, 0.01, 0.9);
    cairo_fill(cr);
}

void PaintCentreWindow(cairo_t* cr, const Light& light) {
    const double r = kWindowRadius;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, kDialX, kDialY, r, 0, 2 * M_PI);
    cairo_clip(cr);

    cairo_pattern_t* sky =
        cairo_pattern_create_radial(kDialX + 20, kDialY - 30, 5, kDialX, kDialY, r * 1.2);
    AddStop(sky, 0, Lit(light, {0.1, 0.15, 0.34}));
    AddStop(sky, 1, Lit(light, {0.015, 0.02, 0.07}));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Stars: fixed pseudo-random places, a few with glints.
    for (int i = 0; i < 140; ++i) {
        const double x = kDialX - r + 2 * r * Hash01(i, 1, 5);
        const double y = kDialY - r + 2 * r * Hash01(i, 2, 5);
        const double size = 0.35 + 1.1 * std::pow(Hash01(i, 3, 5), 3);
        const double b = (0.45 + 0.55 * Hash01(i, 4, 5)) * (0.85 + 0.15 * light.glow);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, size, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.96, 0.85, b);
        cairo_fill(cr);
        if (size > 1.1) {
            cairo_set_line_width(cr, 0.6);
            cairo_set_source_rgba(cr, 1, 0.95, 0.8, 0.5 * b);
            cairo_move_to(cr, x - 4 * size, y);
            cairo_line_to(cr, x + 4 * size, y);
            cairo_move_to(cr, x, y - 4 * size);
            cairo_line_to(cr, x, y + 4 * size);
            cairo_stroke(cr);
        }
    }
    // Crescent moon with a soft halo.
    const double mx = kDialX + 42, my = kDialY - 42;
    cairo_pattern_t* halo = cairo_pattern_create_radial(mx, my, 10, mx, my, 42);
    cairo_pattern_add_color_stop_rgba(halo, 0, 1, 0.9, 0.6, 0.25 * light.glow);
    cairo_pattern_add_color_stop_rgba(halo, 1, 1, 0.9, 0.6, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_new_path(cr);
    cairo_arc(cr, mx, my, 17, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, mx + 8, my - 5, 15, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_pattern_t* moon = cairo_pattern_create_linear(mx - 17, my - 17, mx + 10, my + 17);
    AddStop(moon, 0, Lit(light, {1.0, 0.95, 0.75}));
    AddStop(moon, 1, Lit(light, {0.85, 0.7, 0.4}));
    cairo_set_source(cr, moon);
    cairo_fill(cr);
    cairo_pattern_destroy(moon);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);

    // The movement's wheels rise into the lower part of the window.
    Gear(cr, light, kDialX - 48, kDialY + 92, 58, 30, 0.1, 0.55);
    Gear(cr, light, kDialX + 44, kDialY + 100, 44, 22, 0.3, 0.45);
    Gear(cr, light, kDialX + 4, kDialY + 58, 22, 12, 0.0, 0.7);

    // Glass: a curved reflection at the upper left and a dark rim.
    cairo_pattern_t* glare = cairo_pattern_create_linear(kDialX - r, kDialY - r, kDialX, kDialY);
    cairo_pattern_add_color_stop_rgba(glare, 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(glare, 1, 1, 1, 1, 0);
    cairo_new_path(cr);
    cairo_arc(cr, kDialX, kDialY, r - 6, M_PI * 0.95, M_PI * 1.55);
    cairo_arc_negative(cr, kDialX + 14, kDialY + 14, r - 6, M_PI * 1.55, M_PI * 0.95);
    cairo_close_path(cr);
    cairo_set_source(cr, glare);
    cairo_fill(cr);
    cairo_pattern_destroy(glare);
    cairo_pattern_t* rim = cairo_pattern_create_radial(kDialX, kDialY, r - 16, kDialX, kDialY, r);
    cairo_pattern_add_color_stop_rgba(rim, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(rim, 1, 0, 0, 0, 0.7);
    cairo_set_source(cr, rim);
    cairo_paint(cr);
    cairo_pattern_destroy(rim);
    cairo_restore(cr);
}
