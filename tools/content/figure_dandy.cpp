#include "tools/content/figures.h"

#include "tools/content/figure_kit.h"
#include "tools/content/shading.h"

#include <algorithm>
#include <cmath>

using namespace figure_colors;

namespace {

constexpr Rgb kCoat{0.1, 0.3, 0.2};
constexpr Rgb kWaistcoat{0.8, 0.66, 0.3};
constexpr Rgb kTrousers{0.42, 0.38, 0.36};

// The cane's angle per frame: planted at the lower right, then swung round once
// anticlockwise over the head and planted again.
constexpr double kCaneAngle[21] = {0.39, 0.35, 0.3,  0.25, 0.2,   0.15, -0.5,
                                   -1.2, -1.9, -2.5, -2.9, -3.1,  -3.5, -3.9,
                                   -4.3, -4.7, -5.1, -5.4, -5.65, -5.8, -5.893};

void Cane(cairo_t* cr, const SheetFrame& f, Pt hand, double angle) {
    const double tipLen = std::min(70.0, ReachInside(f, hand, angle, 2.5));
    const double knobLen = std::min(7.0, ReachInside(f, hand, angle + M_PI, 4.5));
    const Pt tip = Along(hand, tipLen, angle);
    const Pt knob = Along(hand, knobLen, angle + M_PI);
    Limb(cr, knob, tip, 4, 3, {0.16, 0.08, 0.04});
    Limb(cr, Along(tip, 5, angle + M_PI), tip, 3.4, 3.4, {0.75, 0.6, 0.3});
    Ball(cr, knob, 3.6, {0.85, 0.68, 0.3}, 0.5);
}

} // namespace

void PaintDandy(cairo_t* cr, int frame, const SheetFrame& f) {
    const double feet = f.height - f.pivotY - 3.0;
    const double lean = std::acos(std::clamp((f.pivotY - 1.5) / 90.5, 0.0, 1.0));
    const double cane = kCaneAngle[frame - 1];
    // The cane hand: low at the side while the cane is planted, up and out while it swings.
    const double swing = frame <= 6    ? 0
                         : frame <= 11 ? Ease((frame - 6) / 5.0)
                         : frame <= 15 ? 1
                                       : 1 - Ease((frame - 15) / 6.0);

    CoatTails(cr, -2, 40, 12, kCoat, 1);
    Legs(cr, feet, 4, kTrousers, 1);
    cairo_save(cr);
    cairo_rotate(cr, lean);
    const Pt shoulderFar{-15, -32}, shoulderNear{15, -32};
    // Far hand on the hip.
    ArmTo(cr, shoulderFar, {-11, -2}, 20, 19, 9, kCoat, kWhite, 1);
    Torso(cr, -34, 16, 2, 12, kCoat, kWaistcoat, 1);
    // Cravat.
    cairo_new_path(cr);
    cairo_move_to(cr, -1, -36);
    cairo_line_to(cr, 9, -36);
    cairo_line_to(cr, 5, -24);
    cairo_line_to(cr, 3, -24);
    cairo_close_path(cr);
    OutlinedFill(cr, kWhite, 0.2, 0.6);
    Limb(cr, {2, -40}, {2, -34}, 7, 7, kSkin);
    HeadStyle style;
    style.moustache = true;
    style.hair = {0.35, 0.2, 0.08};
    const Pt head{3, -49};
    Head(cr, head, 11.5, 1, style);
    TopHat(cr, head, 11.5, 0.1 * swing, {0.25, 0.22, 0.3});
    const Pt target = Lerp({24, 0}, {34, -30}, swing);
    const Pt hand = ArmTo(cr, shoulderNear, target, 23, 22, 9, kCoat, kWhite, 1);
    cairo_restore(cr);

    // The cane in the frame's own coordinates, so that it always fits the frame.
    const Pt handOnFrame = Rotate(hand, lean);
    Cane(cr, f, handOnFrame, cane);
    Hand(cr, handOnFrame, 3.8);
}
