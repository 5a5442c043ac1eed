#include "tools/content/cabinet.h"

#include "tools/content/noise.h"
#include "tools/content/scene_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace palette;

void PaintWood(cairo_surface_t* target, const Light& light) {
    cairo_surface_flush(target);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    const int stride = cairo_image_surface_get_stride(target);
    unsigned char* data = cairo_image_surface_get_data(target);
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            // Long figured grain running down the boards, with pores.
            const double warp = 46 * Fbm(x * 0.006, y * 0.0025, 4, 7);
            const double ring = std::sin((x + warp) * 0.21 + 9 * Fbm(x * 0.002, y * 0.01, 3, 3));
            const double fine = Fbm(x * 0.9, y * 0.03, 2, 11);
            double t = 0.45 + 0.28 * ring + 0.3 * (fine - 0.5);
            t = std::clamp(t, 0.0, 1.0);
            Rgb c = Mix(kWalnutDark, kWalnut, t);
            // Light falls from the upper left; the corners sink into shadow.
            const double u = x / double(w), v = y / double(h);
            const double lightAmount = 1.25 - 0.55 * (0.55 * u + 0.45 * v);
            const double dx = u - 0.5, dy = v - 0.5;
            const double vignette = 1.0 - 0.5 * std::min(1.0, (dx * dx + dy * dy) * 1.6);
            c = Lit(light, Scale(c, lightAmount * vignette));
            auto q = [](double s) { return uint32_t(std::clamp(s, 0.0, 1.0) * 255 + 0.5); };
            row[x] = 0xff000000u | (q(c.r) << 16) | (q(c.g) << 8) | q(c.b);
        }
    }
    cairo_surface_mark_dirty(target);
}

namespace {

// A bevelled frame line: light on the top and left, dark on the bottom and right.
void BevelRect(cairo_t* cr, double x, double y, double w, double h, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.16);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_move_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_stroke(cr);
}

void Medallion(cairo_t* cr, const Light& light, double cx, double cy) {
    RingShadow(cr, cx, cy, 34, 14, 0.6);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 34, 0, 2 * M_PI);
    FillLit(cr, Lit(light, kWalnutLight), 0.5);
    // Carved petals.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_save(cr);
        cairo_translate(cr, cx + 20 * std::cos(a), cy + 20 * std::sin(a));
        cairo_rotate(cr, a);
        cairo_scale(cr, 11, 5);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        FillLit(cr, Lit(light, kWalnut), 0.7);
    }
    BrassRing(cr, light, cx, cy, 8, 13);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, 8, 0, 2 * M_PI);
    FillBrass(cr, light);
}

void Pilaster(cairo_t* cr, const Light& light, double x, double y0, double y1) {
    // A fluted column between the niches.
    cairo_new_path(cr);
    cairo_rectangle(cr, x - 22, y0, 44, y1 - y0);
    FillLit(cr, Lit(light, Scale(kWalnut, 0.9)), 0.35);
    BevelRect(cr, x - 22, y0, 44, y1 - y0, 2);
    for (int i = 0; i < 4; ++i) {
        const double fx = x - 15 + i * 10;
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.4);
        cairo_move_to(cr, fx, y0 + 14);
        cairo_line_to(cr, fx, y1 - 14);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_set_source_rgba(cr, 1, 0.85, 0.6, 0.14);
        cairo_move_to(cr, fx + 2.5, y0 + 14);
        cairo_line_to(cr, fx + 2.5, y1 - 14);
        cairo_stroke(cr);
    }
    (void)light;
}

void ArchPath(cairo_t* cr, const layout::Niche& n, double inset) {
    const double r = n.width / 2 - inset;
    const double cy = n.top + n.width / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, n.x - r, n.floor);
    cairo_line_to(cr, n.x - r, cy);
    cairo_arc(cr, n.x, cy, r, M_PI, 2 * M_PI);
    cairo_line_to(cr, n.x + r, n.floor);
    cairo_close_path(cr);
}

void Niche(cairo_t* cr, const Light& light, const layout::Niche& n) {
    // Shadow of the opening on the case, then the recess.
    cairo_save(cr);
    cairo_translate(cr, 5, 6);
    ArchPath(cr, n, -9);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    ArchPath(cr, n, -9);
    FillBrass(cr, light);
    ArchPath(cr, n, -5);
    cairo_set_source_rgba(cr, 0.1, 0.05, 0.0, 0.45);
    cairo_fill(cr);
    ArchPath(cr, n, -3);
    FillBrass(cr, light);

    // Recess: deep at the top left where the lip shades it, lit lower right.
    ArchPath(cr, n, 0);
    cairo_pattern_t* p =
        cairo_pattern_create_linear(n.x - n.width / 2, n.top, n.x + n.width / 2, n.floor);
    AddStop(p, 0.0, Lit(light, {0.035, 0.02, 0.015}));
    AddStop(p, 0.6, Lit(light, {0.13, 0.075, 0.045}));
    AddStop(p, 1.0, Lit(light, {0.2, 0.12, 0.07}));
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
    // Velvet backing of deep red with a soft light pool behind the figure.
    cairo_save(cr);
    cairo_clip(cr);
    const double cy = n.top + n.width / 2;
    cairo_pattern_t* pool = cairo_pattern_create_radial(n.x + 10, (cy + n.floor) / 2, 5, n.x,
                                                        (cy + n.floor) / 2, n.width * 0.9);
    const double g = 0.3 * light.glow;
    cairo_pattern_add_color_stop_rgba(pool, 0, 0.55, 0.16, 0.1, g * 1.2);
    cairo_pattern_add_color_stop_rgba(pool, 1, 0.3, 0.05, 0.04, 0.0);
    cairo_set_source(cr, pool);
    cairo_paint(cr);
    cairo_pattern_destroy(pool);
    // Carved shell in the arch.
    for (int i = 0; i < 11; ++i) {
        const double a = M_PI + (i + 0.5) * M_PI / 11;
        cairo_set_line_width(cr, 2.2);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_move_to(cr, n.x, cy + 4);
        cairo_line_to(cr, n.x + (n.width / 2 - 6) * std::cos(a),
                      cy + (n.width / 2 - 6) * std::sin(a));
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.9);
        cairo_set_source_rgba(cr, 1, 0.8, 0.5, 0.1);
        cairo_move_to(cr, n.x + 1.5, cy + 5);
        cairo_line_to(cr, n.x + 1.5 + (n.width / 2 - 6) * std::cos(a),
                      cy + 1.5 + (n.width / 2 - 6) * std::sin(a));
        cairo_stroke(cr);
    }
    // Inner shadow along the left and top of the opening.
    cairo_set_line_width(cr, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    ArchPath(cr, n, -4);
    cairo_stroke(cr);
    cairo_restore(cr);

    // Pedestal: a brass-capped plinth the figure stands on.
    const double pw = n.width - 14, px = n.x - pw / 2;
    cairo_new_path(cr);
    cairo_rectangle(cr, px + 4, n.floor + 4, pw, 20);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, px, n.floor - 2, pw, 6);
    FillBrass(cr, light);
    cairo_new_path(cr);
    cairo_rectangle(cr, px + 4, n.floor + 4, pw - 8, 14);
    FillLit(cr, Lit(light, kWalnutLight), 0.45);
    BevelRect(cr, px + 4, n.floor + 4, pw - 8, 14, 1.2);
    cairo_new_path(cr);
    cairo_rectangle(cr, px - 3, n.floor + 17, pw + 6, 5);
    FillBrass(cr, light);
    // Floor of the niche just above the cap: the figure's cast shadow.
    cairo_save(cr);
    cairo_translate(cr, n.x + 8, n.floor - 1);
    cairo_scale(cr, 40, 4);
    cairo_pattern_t* sh = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(sh, 0, 0, 0, 0, 0.45);
    cairo_pattern_add_color_stop_rgba(sh, 1, 0, 0, 0, 0);
    cairo_set_source(cr, sh);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(sh);
    cairo_restore(cr);
}

} // namespace

void PaintMouldings(cairo_t* cr, const Light& light) {
    BevelRect(cr, 4, 4, 1016, 760, 3);
    BevelRect(cr, 12, 12, 1000, 744, 1.5);
    Pilaster(cr, light, 70, 250, 470);
    Pilaster(cr, light, 954, 255, 465);
    Medallion(cr, light, 70, 360);
    Medallion(cr, light, 954, 360);
}

void PaintNiches(cairo_t* cr, const Light& light) {
    for (const layout::Niche& n : layout::kNiches)
        Niche(cr, light, n);
}
