#include "tools/content/background.h"

#include "tools/content/cabinet.h"
#include "tools/content/centre_window.h"
#include "tools/content/dial.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Warm light pooling from the upper left.
void LightPool(cairo_t* cr, const Light& light) {
    cairo_pattern_t* p = cairo_pattern_create_radial(300, 180, 30, 360, 260, 820);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.78, 0.45, 0.09 * light.glow);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.78, 0.45, 0);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    cairo_pattern_destroy(p);
}

// Soft shoulder for the highlights: the pulse adds a fifth of the background on top of
// the overlay, and that must not burn out the brass.
void CompressHighlights(cairo_surface_t* s) {
    cairo_surface_flush(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    uint8_t curve[256];
    for (int i = 0; i < 256; ++i) {
        const double v = i / 255.0, knee = 0.68;
        const double out =
            v < knee ? v : knee + (1 - knee) * 0.62 * std::tanh((v - knee) / ((1 - knee) * 0.62));
        curve[i] = uint8_t(std::clamp(out, 0.0, 1.0) * 255 + 0.5);
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x];
            row[x] = 0xff000000u | (uint32_t(curve[(p >> 16) & 255]) << 16) |
                     (uint32_t(curve[(p >> 8) & 255]) << 8) | curve[p & 255];
        }
    }
    cairo_surface_mark_dirty(s);
}

} // namespace

cairo_surface_t* PaintClockScene(const Light& light) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    PaintWood(s, light);
    cairo_t* cr = cairo_create(s);
    PaintMouldings(cr, light);
    PaintNiches(cr, light);
    PaintDial(cr, light);
    PaintCentreWindow(cr, light);
    LightPool(cr, light);
    cairo_destroy(cr);
    CompressHighlights(s);
    return s;
}
