#include "tools/content/figures.h"

#include "tools/content/figure_kit.h"
#include "tools/content/shading.h"

#include <algorithm>
#include <cmath>

using namespace figure_colors;

namespace {

constexpr Rgb kCoat{0.13, 0.12, 0.2};
constexpr Rgb kWaistcoat{0.62, 0.1, 0.1};
constexpr Rgb kBand{0.7, 0.12, 0.12};

void Card(cairo_t* cr, Pt at, double angle, bool red, double length) {
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    cairo_rotate(cr, -angle); // card's long side along the fan direction
    cairo_new_path(cr);
    cairo_rectangle(cr, -length * 0.34, 0, length * 0.68, length);
    SetColor(cr, kInk, 0.9);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.97, 0.95, 0.9);
    cairo_fill(cr);
    if (red)
        cairo_set_source_rgb(cr, 0.8, 0.1, 0.12);
    else
        cairo_set_source_rgb(cr, 0.08, 0.08, 0.1);
    cairo_arc(cr, 0, length * 0.78, length * 0.13, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
}

} // namespace

void PaintConjurer(cairo_t* cr, int frame, const SheetFrame& f) {
    // Frames 1..21 raise the right hand and open a fan of cards.
    const double t = (frame - 1) / 20.0;
    const double raise = Ease(t * 1.25);
    const double fan = Ease((t - 0.3) / 0.7);
    const double feet = f.height - f.pivotY - 3.0;
    const double bottom = std::min(feet, 86.0);

    CoatTails(cr, -2, 36, 12, kCoat, 1);
    Legs(cr, bottom, 3, kBlackCloth, 1);

    const Pt shoulderFar{-15, -30}, shoulderNear{15, -30};
    // Far arm holds the deck before the chest.
    const Pt deck = ArmTo(cr, shoulderFar, {-21, -4}, 22, 20, 9, kCoat, kWhite, 1);
    Torso(cr, -32, 16, 2, 13, kCoat, kWaistcoat, 1);
    // Shirt front and bow tie.
    cairo_new_path(cr);
    cairo_move_to(cr, -2, -34);
    cairo_line_to(cr, 8, -34);
    cairo_line_to(cr, 3, -18);
    cairo_close_path(cr);
    OutlinedFill(cr, kWhite, 0.2, 0.6);
    Ball(cr, {1, -34}, 2.5, kInk);
    Ball(cr, {5, -34}, 2.5, kInk);
    for (int i = 0; i < 3; ++i)
        Card(cr, {deck.x - 1 + i * 0.8, deck.y - 6 - i * 0.6}, M_PI, i == 2, 13);
    Hand(cr, deck, 3.8);

    Limb(cr, {2, -38}, {2, -32}, 7, 7, kSkin);
    const HeadStyle style{false, true, false, {0.18, 0.1, 0.06}};
    const Pt head{3, -47};
    Head(cr, head, 11.5, 1, style);
    TopHat(cr, head, 11.5, -0.05 + 0.08 * raise, kBand);

    // Near arm: from the hip to shoulder height, out to the right.
    const double right = f.width - f.pivotX;
    const Pt rest{20, 4};
    const Pt up{std::min(right - 20.0, 44.0 + 10 * fan), -40.0 - 8 * fan};
    const Pt target = Lerp(rest, up, raise);
    const Pt hand = ArmTo(cr, shoulderNear, target, 24, 22, 9, kCoat, kWhite, 1);
    // The fan of cards opens about the hand.
    const int cards = 6;
    const double spread = 0.15 + 1.25 * fan;
    const double centre = M_PI * 0.8 - 0.25 * raise;
    const double length = 15;
    for (int i = 0; i < cards; ++i) {
        const double a = centre - spread / 2 + spread * i / (cards - 1);
        const double fit = ReachInside(f, hand, a, 2.5);
        Card(cr, hand, a, i % 2 == 0, std::min(length, fit));
    }
    Hand(cr, hand, 3.8);
}
