#include "tools/content/pictures.h"

#include "tools/content/shading.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr Rgb kOutline{0.12, 0.07, 0.02};

// Gilt metal: lit half on the left of the axis, shaded half on the right, for a ridge.
void GildPath(cairo_t* cr, double axis, double y0, double y1) {
    SetColor(cr, kOutline, 0.95);
    cairo_set_line_width(cr, 2.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(axis - 40, y0, axis + 40, y1);
    AddStop(p, 0.0, {0.8, 0.6, 0.27});
    AddStop(p, 0.46, {1.0, 0.88, 0.55});
    AddStop(p, 0.5, {0.62, 0.43, 0.15});
    AddStop(p, 1.0, {0.42, 0.27, 0.08});
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void Mirrored(cairo_t* cr, double axis, const std::vector<double>& pts) {
    // pts: x offsets (left of axis, positive) and y pairs from top to bottom, mirrored.
    cairo_move_to(cr, axis, pts[1]);
    for (size_t i = 0; i + 1 < pts.size(); i += 2)
        cairo_line_to(cr, axis - pts[i], pts[i + 1]);
    for (size_t i = pts.size(); i >= 2; i -= 2)
        cairo_line_to(cr, axis + pts[i - 2], pts[i - 1]);
    cairo_close_path(cr);
}

void Spade(cairo_t* cr, double ax, double top, double bottom, double half) {
    const double h = bottom - top;
    cairo_move_to(cr, ax, top);
    cairo_curve_to(cr, ax - half * 0.3, top + h * 0.25, ax - half, top + h * 0.35, ax - half,
                   top + h * 0.62);
    cairo_curve_to(cr, ax - half, top + h * 0.9, ax - half * 0.3, top + h * 0.95, ax, bottom);
    cairo_curve_to(cr, ax + half * 0.3, top + h * 0.95, ax + half, top + h * 0.9, ax + half,
                   top + h * 0.62);
    cairo_curve_to(cr, ax + half, top + h * 0.35, ax + half * 0.3, top + h * 0.25, ax, top);
    cairo_close_path(cr);
}

} // namespace

cairo_surface_t* PaintHourHand() {
    const double ax = 42;
    cairo_surface_t* s = NewSurface(84, 218);
    cairo_t* cr = cairo_create(s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Shaft from the hub to the spade, with a pierced boss near the hub.
    cairo_new_path(cr);
    Mirrored(cr, ax, {2.5, 96, 3.5, 150, 5, 214});
    GildPath(cr, ax, 90, 216);
    cairo_new_path(cr);
    cairo_arc(cr, ax, 196, 13, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, ax, 196, 6, 0, 2 * M_PI);
    GildPath(cr, ax, 183, 209);
    // Scrolls below the spade.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, ax + side * 9, 126, 7.5, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc(cr, ax + side * 9, 126, 3.5, 0, 2 * M_PI);
        GildPath(cr, ax, 118, 134);
    }
    // The spade, pierced.
    cairo_new_path(cr);
    Spade(cr, ax, 3, 112, 37);
    Spade(cr, ax, 34, 96, 21);
    GildPath(cr, ax, 3, 112);
    cairo_new_path(cr);
    Mirrored(cr, ax, {2, 40, 3, 100});
    GildPath(cr, ax, 40, 100);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* PaintMinuteHand() {
    const double ax = 19, pivot = 318;
    cairo_surface_t* s = NewSurface(38, 336);
    cairo_t* cr = cairo_create(s);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Long lance from the hub to the tip.
    cairo_new_path(cr);
    Mirrored(cr, ax, {0.3, 2, 3.6, 26, 2.2, 60, 2.6, 200, 4.5, pivot});
    GildPath(cr, ax, 2, pivot);
    // Pierced ring along the shaft.
    cairo_new_path(cr);
    cairo_arc(cr, ax, 104, 10, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc(cr, ax, 104, 5.5, 0, 2 * M_PI);
    GildPath(cr, ax, 94, 114);
    cairo_new_path(cr);
    Spade(cr, ax, 210, 262, 7);
    GildPath(cr, ax, 210, 262);
    // Hub cap: a domed brass boss with a blued screw.
    cairo_new_path(cr);
    cairo_arc(cr, ax, pivot, 16.5, 0, 2 * M_PI);
    SetColor(cr, kOutline, 0.95);
    cairo_fill(cr);
    cairo_pattern_t* dome = cairo_pattern_create_radial(ax - 5, pivot - 6, 1, ax, pivot, 16);
    AddStop(dome, 0.0, {1.0, 0.93, 0.7});
    AddStop(dome, 0.4, {0.82, 0.62, 0.28});
    AddStop(dome, 1.0, {0.36, 0.22, 0.06});
    cairo_new_path(cr);
    cairo_arc(cr, ax, pivot, 15, 0, 2 * M_PI);
    cairo_set_source(cr, dome);
    cairo_fill(cr);
    cairo_pattern_destroy(dome);
    cairo_new_path(cr);
    cairo_arc(cr, ax, pivot, 5, 0, 2 * M_PI);
    cairo_pattern_t* screw = cairo_pattern_create_linear(ax - 5, pivot - 5, ax + 5, pivot + 5);
    AddStop(screw, 0, {0.35, 0.45, 0.75});
    AddStop(screw, 1, {0.05, 0.08, 0.2});
    cairo_set_source(cr, screw);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.05, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_move_to(cr, ax - 4, pivot + 1.5);
    cairo_line_to(cr, ax + 4, pivot - 1.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
    return s;
}

cairo_surface_t* ShadowOf(cairo_surface_t* hand) {
    cairo_surface_flush(hand);
    const int w = cairo_image_surface_get_width(hand), h = cairo_image_surface_get_height(hand);
    const int stride = cairo_image_surface_get_stride(hand);
    const unsigned char* src = cairo_image_surface_get_data(hand);
    std::vector<double> a(size_t(w) * h), tmp(a.size());
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            a[size_t(y) * w + x] =
                (reinterpret_cast<const uint32_t*>(src + size_t(y) * stride)[x] >> 24) / 255.0;
    // Three box passes approximate a gaussian blur; edges fade inside the picture.
    const int radius = 2;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = x + k;
                    if (xx >= 0 && xx < w)
                        sum += a[size_t(y) * w + xx];
                }
                tmp[size_t(y) * w + x] = sum / (2 * radius + 1);
            }
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k) {
                    const int yy = y + k;
                    if (yy >= 0 && yy < h)
                        sum += tmp[size_t(yy) * w + x];
                }
                a[size_t(y) * w + x] = sum / (2 * radius + 1);
            }
    }
    cairo_surface_t* s = NewSurface(w, h);
    cairo_surface_flush(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    const int dstStride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t alpha =
                uint32_t(std::clamp(a[size_t(y) * w + x] * 0.55, 0.0, 1.0) * 255 + 0.5);
            reinterpret_cast<uint32_t*>(dst + size_t(y) * dstStride)[x] = alpha << 24;
        }
    cairo_surface_mark_dirty(s);
    return s;
}
