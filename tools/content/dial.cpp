#include "tools/content/dial.h"

#include "tools/content/numerals.h"
#include "tools/content/scene_layout.h"

#include <cmath>

using namespace layout;
using namespace palette;

namespace {

void Annulus(cairo_t* cr, double cx, double cy, double r0, double r1) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r1, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, r0, 2 * M_PI, 0);
    cairo_close_path(cr);
}

void Surround(cairo_t* cr, const Light& light) {
    RingShadow(cr, kDialX, kDialY, kSurround, 26, 0.75);
    Annulus(cr, kDialX, kDialY, kBezelOuter - 2, kSurround);
    FillLit(cr, Lit(light, kWalnutLight), 0.55);
    // Gadroons: short carved lobes all round.
    for (int i = 0; i < 120; ++i) {
        const double a = i * 2 * M_PI / 120;
        const double r = (kBezelOuter + kSurround) / 2;
        cairo_save(cr);
        cairo_translate(cr, kDialX + r * std::cos(a), kDialY + r * std::sin(a));
        cairo_rotate(cr, a);
        cairo_scale(cr, 8, 3.6);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        // Lit on the side that faces the upper left.
        const double facing = std::cos(a - M_PI * 1.25);
        cairo_set_source_rgba(cr, facing > 0 ? 1 : 0, facing > 0 ? 0.85 : 0, facing > 0 ? 0.6 : 0,
                              0.08 + 0.2 * std::fabs(facing));
        cairo_fill(cr);
    }
}

void Bezel(cairo_t* cr, const Light& light) {
    BrassRing(cr, light, kDialX, kDialY, kTrackOuter - 4, kBezelOuter);
    const double r = (kBezelInner + kBezelOuter) / 2 + 1;
    for (int i = 0; i < 120; ++i) {
        const double a = i * 2 * M_PI / 120;
        const double x = kDialX + r * std::cos(a), y = kDialY + r * std::sin(a);
        cairo_new_path(cr);
        cairo_arc(cr, x + 0.8, y + 1, 3.6, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_fill(cr);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 3.3, 0, 2 * M_PI);
        FillBrass(cr, light);
        cairo_new_path(cr);
        cairo_arc(cr, x - 1, y - 1, 1.1, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.55 * light.brass);
        cairo_fill(cr);
    }
    // A fine engraved line inside the beads.
    cairo_new_path(cr);
    cairo_arc(cr, kDialX, kDialY, kBezelInner - 3, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.15, 0.08, 0.0, 0.6);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void Track(cairo_t* cr, const Light& light) {
    RingShadow(cr, kRingX, kRingY, kTrackOuter, 6, 0.5);
    Annulus(cr, kRingX, kRingY, kTrackInner, kTrackOuter);
    cairo_pattern_t* p = cairo_pattern_create_radial(kRingX - 60, kRingY - 80, 200, kRingX, kRingY,
                                                     kTrackOuter + 60);
    AddStop(p, 0, Lit(light, {0.08, 0.11, 0.24}));
    AddStop(p, 1, Lit(light, {0.02, 0.03, 0.08}));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Gold lines at both edges and small gold dots between the markers.
    cairo_set_line_width(cr, 1.6);
    for (double r : {kTrackInner + 2.5, kTrackOuter - 2.5}) {
        cairo_new_path(cr);
        cairo_arc(cr, kRingX, kRingY, r, 0, 2 * M_PI);
        SetColor(cr, Lit(light, Scale(kBrass, light.brass)));
        cairo_stroke(cr);
    }
    for (int i = 0; i < 60; ++i) {
        const double a = (i * 6 + 3) * M_PI / 180;
        const double x = kRingX + kRingRadius * std::sin(a), y = kRingY - kRingRadius * std::cos(a);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, i % 5 == 2 ? 2.4 : 1.5, 0, 2 * M_PI);
        FillBrass(cr, light);
    }
}

void Enamel(cairo_t* cr, const Light& light) {
    cairo_new_path(cr);
    cairo_arc(cr, kRingX, kRingY, kTrackInner, 0, 2 * M_PI);
    cairo_pattern_t* p = cairo_pattern_create_radial(kDialX - 90, kDialY - 110, 20, kDialX, kDialY,
                                                     kTrackInner + 40);
    AddStop(p, 0, Lit(light, {0.96, 0.93, 0.85}));
    AddStop(p, 0.7, Lit(light, {0.86, 0.81, 0.7}));
    AddStop(p, 1, Lit(light, {0.66, 0.6, 0.5}));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // The edge of the enamel sinks under the track.
    RingShadow(cr, kRingX, kRingY, kTrackInner - 8, 10, 0.0);
    cairo_new_path(cr);
    cairo_arc(cr, kRingX, kRingY, kTrackInner - 1, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.2, 0.12, 0.05, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void Ticks(cairo_t* cr, const Light& light) {
    const double r1 = kTrackInner - 8;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (int i = 0; i < 60; ++i) {
        const double a = i * M_PI / 30;
        const bool hour = i % 5 == 0;
        const double r0 = hour ? r1 - 22 : r1 - 12;
        const double s = std::sin(a), c = -std::cos(a);
        cairo_set_line_width(cr, hour ? 4.2 : 1.8);
        cairo_set_source_rgba(cr, 1, 0.97, 0.9, 0.5);
        cairo_move_to(cr, kDialX + r0 * s + 0.8, kDialY + r0 * c + 0.8);
        cairo_line_to(cr, kDialX + r1 * s + 0.8, kDialY + r1 * c + 0.8);
        cairo_stroke(cr);
        SetColor(cr, kInk, 0.92);
        cairo_move_to(cr, kDialX + r0 * s, kDialY + r0 * c);
        cairo_line_to(cr, kDialX + r1 * s, kDialY + r1 * c);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 1.2);
    for (double r : {r1 + 1.5, r1 - 12.5}) {
        cairo_new_path(cr);
        cairo_arc(cr, kDialX, kDialY, r, 0, 2 * M_PI);
        SetColor(cr, kInk, 0.8);
        cairo_stroke(cr);
    }
    (void)light;
}

void Numerals(cairo_t* cr, const Light& light) {
    // Roman numerals set radially, their bases towards the centre, as enamel dials print
    // them; condensed a little so that VIII keeps clear of its neighbours.
    constexpr double kCap = kNumeralHeight - 5, kSqueeze = 0.8;
    for (int n = 1; n <= 12; ++n) {
        const double a = n * M_PI / 6;
        const double x = kDialX + kNumeralRadius * std::sin(a);
        const double y = kDialY - kNumeralRadius * std::cos(a);
        auto path = [&](double dx, double dy) {
            cairo_new_path(cr);
            cairo_save(cr);
            cairo_translate(cr, x + dx, y + dy);
            cairo_rotate(cr, a);
            NumeralPath(cr, n, kCap, kSqueeze);
            cairo_restore(cr);
        };
        // Sunk into the enamel: the wall facing the light catches it below and to the right,
        // the print itself is a deep, slightly glossy black.
        path(0.9, 0.9);
        cairo_set_source_rgba(cr, 1, 0.98, 0.92, 0.75);
        cairo_fill(cr);
        path(-0.5, -0.5);
        cairo_set_source_rgba(cr, 0.25, 0.18, 0.1, 0.45);
        cairo_fill(cr);
        path(0, 0);
        SetColor(cr, Lit(light, {0.05, 0.045, 0.07}));
        cairo_fill_preserve(cr);
        // A faint sheen on the print's upper left, as glossy enamel ink shows it.
        cairo_save(cr);
        cairo_clip(cr);
        cairo_pattern_t* sheen = cairo_pattern_create_linear(x - 20, y - 20, x + 20, y + 20);
        cairo_pattern_add_color_stop_rgba(sheen, 0, 0.55, 0.52, 0.6, 0.28);
        cairo_pattern_add_color_stop_rgba(sheen, 0.6, 0.55, 0.52, 0.6, 0.0);
        cairo_set_source(cr, sheen);
        cairo_paint(cr);
        cairo_pattern_destroy(sheen);
        cairo_restore(cr);
    }
}

void Rosette(cairo_t* cr, const Light& light) {
    const double r0 = kWindowRadius + 14, r1 = 212;
    cairo_save(cr);
    Annulus(cr, kDialX, kDialY, r0, r1);
    cairo_clip(cr);
    cairo_new_path(cr);
    cairo_arc(cr, kDialX, kDialY, r1, 0, 2 * M_PI);
    cairo_pattern_t* p =
        cairo_pattern_create_linear(kDialX - r1, kDialY - r1, kDialX + r1, kDialY + r1);
    AddStop(p, 0, Lit(light, Scale(kBrassLight, 0.95 * light.brass)));
    AddStop(p, 0.5, Lit(light, Scale(kBrass, 1.05 * light.brass)));
    AddStop(p, 1, Lit(light, Scale(kBrassDark, 1.3 * light.brass)));
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    // Engine-turned pattern: overlapping circles on a circle.
    cairo_set_line_width(cr, 0.8);
    for (int i = 0; i < 96; ++i) {
        const double a = i * 2 * M_PI / 96;
        const double cr0 = 165;
        cairo_new_path(cr);
        cairo_arc(cr, kDialX + cr0 * std::cos(a), kDialY + cr0 * std::sin(a), 50, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.25, 0.14, 0.03, 0.42);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    for (double r : {r0, r1}) {
        cairo_new_path(cr);
        cairo_arc(cr, kDialX, kDialY, r, 0, 2 * M_PI);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.0, 0.7);
        cairo_stroke(cr);
    }
    BrassRing(cr, light, kDialX, kDialY, kWindowRadius - 2, kWindowRadius + 12);
}

} // namespace

void PaintDial(cairo_t* cr, const Light& light) {
    Surround(cr, light);
    Bezel(cr, light);
    Track(cr, light);
    Enamel(cr, light);
    Rosette(cr, light);
    Ticks(cr, light);
    Numerals(cr, light);
}
