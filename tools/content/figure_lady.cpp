#include "tools/content/figures.h"

#include "tools/content/figure_kit.h"
#include "tools/content/shading.h"

#include <algorithm>
#include <cmath>

using namespace figure_colors;

namespace {

constexpr Rgb kDress{0.94, 0.93, 0.9};
constexpr Rgb kBone{0.9, 0.86, 0.74};

void Skull(cairo_t* cr, Pt c, double r, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, tilt);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -0.15 * r, r, M_PI * 0.85, M_PI * 2.15);
    cairo_line_to(cr, 0.62 * r, 0.9 * r);
    cairo_line_to(cr, -0.62 * r, 0.9 * r);
    cairo_close_path(cr);
    SetColor(cr, kInk, 0.9);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke_preserve(cr);
    FillLit(cr, kBone, 0.35);
    SetColor(cr, {0.12, 0.08, 0.06});
    for (int s = -1; s <= 1; s += 2) {
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, s * 0.38 * r, 0.08 * r);
        cairo_scale(cr, 0.26 * r, 0.3 * r);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    cairo_move_to(cr, 0, 0.36 * r);
    cairo_line_to(cr, 0.12 * r, 0.56 * r);
    cairo_line_to(cr, -0.12 * r, 0.56 * r);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.7);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, i * 0.18 * r, 0.7 * r);
        cairo_line_to(cr, i * 0.18 * r, 0.9 * r);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

void PaintLady(cairo_t* cr, int frame, const SheetFrame& f) {
    // Frames 2..5 draw the skull in, 6 pauses, 7..16 lift it high to the right.
    double lift = 0, gather = 0;
    if (frame <= 6)
        gather = Ease((frame - 1) / 5.0);
    else
        lift = Ease((frame - 6) / 10.0), gather = 1 - lift;
    const double hem = f.height - f.pivotY - 3.0;

    // Skirt: a bell of white silk with folds.
    cairo_new_path(cr);
    cairo_move_to(cr, -11, -8);
    cairo_curve_to(cr, -22, 20, -44, 50, -50, hem);
    cairo_curve_to(cr, -20, hem + 2, 20, hem + 2, 50, hem);
    cairo_curve_to(cr, 44, 50, 22, 20, 11, -8);
    cairo_close_path(cr);
    OutlinedFill(cr, kDress, 0.3);
    cairo_set_line_width(cr, 1.0);
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, i * 2.5, -4);
        cairo_curve_to(cr, i * 5.0, 30, i * 11.0, 60, i * 13.5, hem);
        cairo_set_source_rgba(cr, 0.45, 0.42, 0.5, 0.35);
        cairo_stroke(cr);
    }
    // Lace hem.
    for (int i = 0; i < 14; ++i) {
        cairo_new_path(cr);
        cairo_arc(cr, -46 + i * 7.1, hem - 1.5, 3.2, 0, M_PI);
        cairo_set_source_rgba(cr, 0.75, 0.7, 0.62, 0.8);
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
    }
    // Bodice and sash.
    const Pt shoulderFar{-13, -30}, shoulderNear{13, -30};
    ArmTo(cr, shoulderFar, Lerp({-6, 0}, {-2, -6}, gather), 21, 19, 8, kDress, kDress, -1);
    Torso(cr, -32, 13.5, -6, 10, kDress, {0.98, 0.97, 0.95}, 1);
    cairo_new_path(cr);
    cairo_rectangle(cr, -11, -10, 22, 5);
    OutlinedFill(cr, {0.55, 0.62, 0.8}, 0.4, 0.7);
    // Pearl necklace.
    for (int i = 0; i < 7; ++i)
        Ball(cr, {-5 + i * 1.7, -31.5 + 1.8 * std::sin(i * 0.5)}, 1.0, {0.97, 0.96, 0.92}, 0.5);
    Limb(cr, {1, -38}, {1, -33}, 6, 6, kSkin);
    HeadStyle style;
    style.lady = true;
    style.hair = {0.28, 0.15, 0.08};
    const Pt head{2, -47 - 2 * lift};
    Head(cr, head, 11, 1, style);
    // A small white cap of lace on the bun.
    cairo_new_path(cr);
    cairo_arc(cr, head.x - 3, head.y - 12, 5.5, M_PI, 2 * M_PI);
    OutlinedFill(cr, kDress, 0.3, 0.8);

    // Near arm holds the skull.
    const double right = f.width - f.pivotX;
    const Pt held = Lerp({17, -6}, {11, -16}, gather);
    const Pt high{std::min(right - 24.0, 60.0), -52.0};
    const Pt target = Lerp(held, high, lift);
    const Pt hand = ArmTo(cr, shoulderNear, target, 22, 21, 8, kDress, kDress, 1);
    const double r = 10.5;
    const Pt skull = KeepInside(f, {hand.x + 3 + 4 * lift, hand.y - 8}, r + 1);
    Skull(cr, skull, r, -0.15 + 0.45 * lift);
    Hand(cr, hand, 3.4);
}
