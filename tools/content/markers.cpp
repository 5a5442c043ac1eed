#include "tools/content/pictures.h"

#include "tools/content/frame_tables.h"
#include "tools/content/shading.h"
#include "tools/content/sprite_sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// One jewel in its brass setting, lit to the degree k (0 dark, 1 fully aglow). The origin
// is the jewel's centre; the top of the frame points away from the ring's centre.
void PaintJewel(cairo_t* cr, double k) {
    const Light light = BackgroundLight();
    // Leaves of the setting, left and right.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, side * 10, -4);
        cairo_curve_to(cr, side * 14, -7, side * 16, -2, side * 15.5, 0);
        cairo_curve_to(cr, side * 16, 2, side * 14, 7, side * 10, 4);
        cairo_close_path(cr);
        SetColor(cr, {0.12, 0.07, 0.02}, 0.9);
        cairo_set_line_width(cr, 1.0);
        cairo_stroke_preserve(cr);
        FillBrass(cr, light);
    }
    // Setting ring with claws.
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 12.3, 0, 2 * M_PI);
    SetColor(cr, {0.12, 0.07, 0.02}, 0.9);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 11.5, 0, 2 * M_PI);
    cairo_pattern_t* ring = cairo_pattern_create_radial(0, 0, 8, 0, 0, 11.5);
    AddStop(ring, 0, {0.35, 0.22, 0.07});
    AddStop(ring, 0.5, {0.98, 0.85, 0.5});
    AddStop(ring, 1, {0.55, 0.38, 0.12});
    cairo_set_source(cr, ring);
    cairo_fill(cr);
    cairo_pattern_destroy(ring);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3 + M_PI / 6;
        cairo_new_path(cr);
        cairo_arc(cr, 9.4 * std::cos(a), 9.4 * std::sin(a), 1.5, 0, 2 * M_PI);
        cairo_set_source_rgb(cr, 0.95, 0.82, 0.48);
        cairo_fill(cr);
    }
    // The stone: deep garnet when dark, glowing ruby to amber when lit.
    const Rgb darkEdge{0.1, 0.01, 0.02}, darkCore{0.32, 0.05, 0.07};
    const Rgb litEdge{0.75, 0.12, 0.05}, litCore{1.0, 0.78, 0.45};
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 8.6, 0, 2 * M_PI);
    cairo_pattern_t* stone = cairo_pattern_create_radial(-1.5, -1.5, 0.5, 0, 0, 8.6);
    AddStop(stone, 0, Mix(darkCore, litCore, k));
    AddStop(stone, 0.55, Mix(Scale(darkCore, 0.8), {1.0, 0.35, 0.12}, k));
    AddStop(stone, 1, Mix(darkEdge, litEdge, k));
    cairo_set_source(cr, stone);
    cairo_fill(cr);
    cairo_pattern_destroy(stone);
    // Facet glints and a highlight that stays whatever the marker's turn.
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 1, 0.9, 0.8, 0.15 + 0.25 * k);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_move_to(cr, 2.5 * std::cos(a), 2.5 * std::sin(a));
        cairo_line_to(cr, 8 * std::cos(a + 0.4), 8 * std::sin(a + 0.4));
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_arc(cr, -2.8, -3, 1.8, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55 + 0.35 * k);
    cairo_fill(cr);
}

// Light that the lit stone throws around it: added colour with little coverage, which the
// sprites' additive blend shows as a glow over the dial.
void AddGlow(cairo_surface_t* s, const SheetFrame& f, double k) {
    if (k <= 0)
        return;
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const double cx = f.left + f.pivotX, cy = f.top + f.pivotY;
    for (int y = f.top + 1; y < f.top + f.height - 1; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = f.left + 1; x < f.left + f.width - 1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double g = k * k * std::exp(-std::pow(std::max(0.0, d - 7) / 5.5, 2)) * 0.55;
            const uint32_t p = row[x];
            const double add[3] = {g * 1.0, g * 0.45, g * 0.18};
            uint32_t c[3] = {(p >> 16) & 255, (p >> 8) & 255, p & 255};
            for (int i = 0; i < 3; ++i)
                c[i] = std::min<uint32_t>(
                    255, c[i] + uint32_t(add[i] * 255 * (1 - (p >> 24) / 255.0) + 0.5));
            row[x] = (p & 0xff000000u) | (c[0] << 16) | (c[1] << 8) | c[2];
        }
    }
    cairo_surface_mark_dirty(s);
}

} // namespace

cairo_surface_t* PaintMarkerSheet() {
    const SpriteSheetSpec& sheet = SheetById(125);
    cairo_surface_t* s = PaintSheet(sheet, [](cairo_t* cr, int frame, const SheetFrame&) {
        PaintJewel(cr, (frame - 1) / 10.0);
    });
    for (size_t i = 0; i < sheet.frames.size(); ++i)
        AddGlow(s, sheet.frames[i], i / 10.0);
    return s;
}
