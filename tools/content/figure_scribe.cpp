#include "tools/content/figures.h"

#include "tools/content/figure_kit.h"
#include "tools/content/shading.h"

#include <algorithm>
#include <cmath>

using namespace figure_colors;

namespace {

constexpr Rgb kGown{0.2, 0.26, 0.42};
constexpr Rgb kVest{0.62, 0.5, 0.26};
constexpr Rgb kCap{0.32, 0.08, 0.12};
constexpr Rgb kSheet{0.95, 0.91, 0.78};
constexpr Rgb kBoard{0.42, 0.25, 0.12};

// Where the quill hand is, in the upper body's own coordinates, and how much is written.
struct Stroke {
    Pt hand;
    double quillAngle;
    double written;
};

Stroke QuillPose(int frame) {
    const Pt low{14, -6}, up{-26, -44}, sheet{13, -15};
    if (frame <= 5) {
        const double p = Ease((frame - 1) / 4.0);
        return {Lerp(low, up, p), M_PI * (0.85 + 0.25 * p), 0};
    }
    if (frame <= 15) {
        const double q = Ease((frame - 5) / 10.0);
        return {Lerp(up, sheet, q), M_PI * (1.1 - 0.35 * q), 0};
    }
    if (frame <= 21) {
        const double w = (frame - 16) / 5.0;
        return {{sheet.x - 4 + 9 * w, sheet.y + 1.5 * std::sin(w * 9)}, M_PI * 0.75, w};
    }
    const double r = (frame - 21) / 4.0;
    return {Lerp({sheet.x + 5, sheet.y}, {sheet.x + 2, sheet.y - 12}, r), M_PI * (0.75 + 0.1 * r),
            1};
}

void Quill(cairo_t* cr, Pt hand, double angle) {
    const Pt tip = Along(hand, 7, angle + M_PI);
    const Pt top = Along(hand, 22, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, tip.x, tip.y);
    const Pt side1 = Along(Lerp(hand, top, 0.55), 5, angle + M_PI / 2);
    const Pt side2 = Along(Lerp(hand, top, 0.45), 2.5, angle - M_PI / 2);
    cairo_curve_to(cr, side1.x, side1.y, side1.x, side1.y, top.x, top.y);
    cairo_curve_to(cr, side2.x, side2.y, side2.x, side2.y, tip.x, tip.y);
    OutlinedFill(cr, {0.95, 0.95, 0.92}, 0.3, 0.7);
    cairo_set_source_rgba(cr, 0.2, 0.15, 0.1, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_move_to(cr, tip.x, tip.y);
    cairo_line_to(cr, top.x, top.y);
    cairo_stroke(cr);
}

void Sheet(cairo_t* cr, double progress) {
    // A writing board with a sheet, held slanted before the chest.
    cairo_save(cr);
    cairo_translate(cr, 17, -12);
    cairo_rotate(cr, -0.35);
    cairo_new_path(cr);
    cairo_rectangle(cr, -10, -13, 20, 27);
    OutlinedFill(cr, kBoard, 0.4, 1.0);
    cairo_new_path(cr);
    cairo_rectangle(cr, -8, -11, 16, 23);
    FillLit(cr, kSheet, 0.15);
    cairo_set_source_rgba(cr, 0.1, 0.08, 0.2, 0.85);
    cairo_set_line_width(cr, 0.7);
    const int lines = 5;
    for (int i = 0; i < lines; ++i) {
        const double y = -8 + i * 4;
        const double len = i < lines - 1 ? 12 : 12 * progress;
        for (double x = -6; x < -6 + len; x += 2) {
            cairo_move_to(cr, x, y);
            cairo_curve_to(cr, x + 0.5, y - 1.5, x + 1, y + 1, x + 2, y);
        }
    }
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

void PaintScribe(cairo_t* cr, int frame, const SheetFrame& f) {
    const double feet = f.height - f.pivotY - 3.0;
    // The upper body bows over the sheet as the frame's top comes down.
    const double lean = std::acos(std::clamp((f.pivotY - 1.5) / 83.5, 0.0, 1.0)) * 1.15;
    const Stroke s = QuillPose(frame);

    Legs(cr, feet, 2, {0.18, 0.16, 0.2}, 1);
    cairo_save(cr);
    cairo_rotate(cr, lean);
    // A long scholar's gown behind the legs.
    cairo_new_path(cr);
    cairo_move_to(cr, -14, -20);
    cairo_line_to(cr, -19, 58);
    cairo_line_to(cr, 10, 56);
    cairo_line_to(cr, 12, -20);
    cairo_close_path(cr);
    OutlinedFill(cr, Scale(kGown, 0.8), 0.4);

    const Pt shoulderFar{-14, -30}, shoulderNear{14, -30};
    ArmTo(cr, shoulderFar, {10, -6}, 21, 20, 9, kGown, kWhite, -1);
    Torso(cr, -32, 15, 2, 13, kGown, kVest, 1);
    Sheet(cr, s.written);
    Limb(cr, {2, -38}, {2, -32}, 7, 7, kSkin);
    HeadStyle style;
    style.glasses = true;
    style.hair = {0.75, 0.74, 0.72};
    const Pt head{3, -47};
    Head(cr, head, 11.5, 1, style);
    // Soft velvet cap with a tassel.
    cairo_new_path(cr);
    cairo_move_to(cr, head.x - 12, head.y - 6);
    cairo_curve_to(cr, head.x - 14, head.y - 24, head.x + 12, head.y - 28, head.x + 12, head.y - 8);
    cairo_close_path(cr);
    OutlinedFill(cr, kCap, 0.5, 1.0);
    cairo_new_path(cr);
    cairo_rectangle(cr, head.x - 12.5, head.y - 9, 25, 4);
    FillLit(cr, {0.75, 0.58, 0.25}, 0.4);
    Ball(cr, {head.x - 9, head.y - 22}, 2.2, {0.85, 0.66, 0.25});

    const Pt hand = ArmTo(cr, shoulderNear, s.hand, 22, 21, 9, kGown, kWhite, 1);
    Quill(cr, hand, s.quillAngle);
    Hand(cr, hand, 3.8);
    cairo_restore(cr);
}
