#pragma once

#include "tools/content/canvas.h"
#include "tools/content/frame_tables.h"

// Drawing kit for the jointed wooden automaton figures. Coordinates are frame-local with
// the origin at the pivot (the hips) and y down. Angles are radians measured from straight
// down, positive turning towards +x: 0 points down, pi/2 right, pi up.
struct Pt {
    double x, y;
};
Pt Along(Pt from, double length, double angle);
Pt Lerp(Pt a, Pt b, double t);
double Ease(double t); // smooth 0..1
double Tri(double t);  // 0..1..0 over 0..1

// Painted shapes with an ink outline, lit from the upper left.
void Limb(cairo_t* cr, Pt a, Pt b, double wa, double wb, Rgb color);
void Ball(cairo_t* cr, Pt c, double r, Rgb color, double contrast = 0.35);
void Pin(cairo_t* cr, Pt c, double r); // brass joint pin
void OutlinedFill(cairo_t* cr, Rgb color, double contrast = 0.3, double outline = 1.3);

// A porcelain head in three-quarter view looking towards facing (+1 right, -1 left).
struct HeadStyle {
    bool glasses = false;
    bool moustache = false;
    bool lady = false;
    Rgb hair{0.22, 0.13, 0.07};
};
void Head(cairo_t* cr, Pt c, double r, double facing, const HeadStyle& style);
// A top hat standing on a head of radius r centred at c, turned by tilt.
void TopHat(cairo_t* cr, Pt c, double r, double tilt, Rgb band);
// An arm from the shoulder: upper arm then forearm; returns the hand's centre.
Pt Arm(cairo_t* cr, Pt shoulder, double shoulderAngle, double elbowAngle, double upper, double fore,
       double width, Rgb sleeve, Rgb cuff);
void Hand(cairo_t* cr, Pt c, double r);

// The largest length along angle from p that stays inside the frame (with a margin).
double ReachInside(const SheetFrame& f, Pt p, double angle, double margin);
// p moved inside the frame so a disc of radius r around it fits.
Pt KeepInside(const SheetFrame& f, Pt p, double r);

namespace figure_colors {
constexpr Rgb kSkin{0.96, 0.84, 0.74};
constexpr Rgb kBlackCloth{0.11, 0.10, 0.12};
constexpr Rgb kWhite{0.92, 0.90, 0.86};
constexpr Rgb kShoe{0.08, 0.06, 0.05};
constexpr Rgb kInk{0.06, 0.04, 0.03};
} // namespace figure_colors

Pt Rotate(Pt p, double angle); // as cairo_rotate turns the frame (clockwise on screen)
// An arm that reaches for target with two segments, the elbow bent to the side of bend
// (+1 or -1); returns the hand's centre.
Pt ArmTo(cairo_t* cr, Pt shoulder, Pt target, double upper, double fore, double width, Rgb sleeve,
         Rgb cuff, double bend);
// Legs from the hips (origin) to the feet at feetY, shoes pointing along facing.
void Legs(cairo_t* cr, double feetY, double spread, Rgb trousers, double facing);
// Coat or bodice from the shoulders down to the hips, with an open front of colour front.
void Torso(cairo_t* cr, double shoulderY, double shoulderHalf, double hipY, double hipHalf,
           Rgb coat, Rgb front, double facing);
// Coat tails hanging behind the legs.
void CoatTails(cairo_t* cr, double hipY, double length, double half, Rgb coat, double facing);
