#include "tools/content/shading.h"

#include <algorithm>
#include <cmath>

Light BackgroundLight() {
    return {0.0, 1.0, 1.0};
}
Light OverlayLight() {
    return {1.0, 1.08, 1.25};
}

Rgb Lit(const Light& light, Rgb c) {
    const double w = light.warmth;
    return {std::min(1.0, c.r * (1.0 + 0.07 * w)), std::min(1.0, c.g * (1.0 + 0.025 * w)),
            c.b * (1.0 - 0.05 * w)};
}

void FillLit(cairo_t* cr, Rgb base, double contrast, bool preserve, double alpha) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    AddStop(p, 0.0, Scale(base, 1.0 + contrast), alpha);
    AddStop(p, 0.45, base, alpha);
    AddStop(p, 1.0, Scale(base, 1.0 - contrast), alpha);
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void FillBrass(cairo_t* cr, const Light& light, bool preserve) {
    double x0, y0, x1, y1;
    cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    const double k = light.brass;
    AddStop(p, 0.0, Lit(light, Scale(palette::kBrass, k)));
    AddStop(p, 0.22, Lit(light, Scale(palette::kBrassLight, k)));
    AddStop(p, 0.5, Lit(light, Scale(palette::kBrass, k)));
    AddStop(p, 1.0, Lit(light, Scale(palette::kBrassDark, k)));
    cairo_set_source(cr, p);
    if (preserve)
        cairo_fill_preserve(cr);
    else
        cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void BrassRing(cairo_t* cr, const Light& light, double cx, double cy, double r0, double r1) {
    // Base colour across the ring, then a radial profile that rounds its section.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r1, 0, 2 * M_PI);
    cairo_arc_negative(cr, cx, cy, r0, 2 * M_PI, 0);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    FillBrass(cr, light, true);
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(p, 0.35, 1, 0.95, 0.8, 0.18);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 0, 0, 0, 0.0);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.5);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void RingShadow(cairo_t* cr, double cx, double cy, double r, double width, double strength) {
    // Offset towards the lower right, away from the light.
    const double ox = width * 0.35, oy = width * 0.45;
    cairo_pattern_t* p =
        cairo_pattern_create_radial(cx + ox, cy + oy, r - width * 0.2, cx + ox, cy + oy, r + width);
    cairo_pattern_add_color_stop_rgba(p, 0.0, 0, 0, 0, strength);
    cairo_pattern_add_color_stop_rgba(p, 1.0, 0, 0, 0, 0.0);
    cairo_set_source(cr, p);
    cairo_new_path(cr);
    cairo_arc(cr, cx + ox, cy + oy, r + width, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}
