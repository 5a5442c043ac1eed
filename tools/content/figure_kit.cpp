#include "tools/content/figure_kit.h"

#include "tools/content/shading.h"

#include <algorithm>
#include <cmath>

using namespace figure_colors;

Pt Along(Pt from, double length, double angle) {
    return {from.x + length * std::sin(angle), from.y + length * std::cos(angle)};
}

Pt Lerp(Pt a, Pt b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double Ease(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

double Tri(double t) {
    return 1.0 - std::fabs(2.0 * std::clamp(t, 0.0, 1.0) - 1.0);
}

void OutlinedFill(cairo_t* cr, Rgb color, double contrast, double outline) {
    SetColor(cr, kInk, 0.9);
    cairo_set_line_width(cr, outline * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    FillLit(cr, color, contrast);
}

void Limb(cairo_t* cr, Pt a, Pt b, double wa, double wb, Rgb color) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len = std::max(1e-6, std::hypot(dx, dy));
    const double nx = -dy / len, ny = dx / len;
    cairo_new_path(cr);
    cairo_move_to(cr, a.x + nx * wa / 2, a.y + ny * wa / 2);
    cairo_line_to(cr, b.x + nx * wb / 2, b.y + ny * wb / 2);
    const double angB = std::atan2(ny, nx);
    cairo_arc_negative(cr, b.x, b.y, wb / 2, angB, angB - M_PI);
    cairo_line_to(cr, a.x - nx * wa / 2, a.y - ny * wa / 2);
    cairo_arc_negative(cr, a.x, a.y, wa / 2, angB + M_PI, angB);
    cairo_close_path(cr);
    OutlinedFill(cr, color);
}

void Ball(cairo_t* cr, Pt c, double r, Rgb color, double contrast) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    OutlinedFill(cr, color, contrast, 1.0);
}

void Pin(cairo_t* cr, Pt c, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, c.x, c.y, r, 0, 2 * M_PI);
    FillBrass(cr, BackgroundLight());
    cairo_arc(cr, c.x - r * 0.3, c.y - r * 0.3, r * 0.35, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.7);
    cairo_fill(cr);
}

static void Ellipse(cairo_t* cr, Pt c, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

void Head(cairo_t* cr, Pt c, double r, double facing, const HeadStyle& style) {
    const double f = facing;
    // Hair at the back of the head, then the face.
    cairo_new_path(cr);
    if (style.lady) {
        Ellipse(cr, {c.x - f * 0.25 * r, c.y - 0.95 * r}, 0.75 * r, 0.55 * r);
        OutlinedFill(cr, style.hair, 0.35, 1.0);
        cairo_new_path(cr);
    }
    Ellipse(cr, c, r, 1.1 * r);
    OutlinedFill(cr, kSkin, 0.28, 1.1);
    cairo_new_path(cr);
    // Hair over the back and crown, leaving the face clear.
    cairo_arc(cr, c.x - f * 0.22 * r, c.y - 0.12 * r, r * 1.0, f > 0 ? M_PI * 0.72 : -M_PI * 0.58,
              f > 0 ? M_PI * 1.58 : M_PI * 0.28);
    cairo_close_path(cr);
    FillLit(cr, style.hair, 0.35);

    // Rosy cheek on the near side.
    cairo_pattern_t* cheek = cairo_pattern_create_radial(
        c.x + f * 0.42 * r, c.y + 0.35 * r, 0, c.x + f * 0.42 * r, c.y + 0.35 * r, 0.38 * r);
    cairo_pattern_add_color_stop_rgba(cheek, 0, 0.9, 0.35, 0.35, 0.55);
    cairo_pattern_add_color_stop_rgba(cheek, 1, 0.9, 0.35, 0.35, 0.0);
    cairo_set_source(cr, cheek);
    cairo_new_path(cr);
    cairo_arc(cr, c.x + f * 0.42 * r, c.y + 0.35 * r, 0.38 * r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(cheek);

    // Painted eyes, the far one narrower.
    const Pt nearEye{c.x + f * 0.5 * r, c.y - 0.02 * r};
    const Pt farEye{c.x + f * 0.02 * r, c.y - 0.02 * r};
    SetColor(cr, kInk);
    cairo_new_path(cr);
    Ellipse(cr, nearEye, 0.12 * r, 0.16 * r);
    Ellipse(cr, farEye, 0.09 * r, 0.15 * r);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.07 * r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    SetColor(cr, style.hair);
    cairo_move_to(cr, nearEye.x - 0.18 * r, nearEye.y - 0.28 * r);
    cairo_line_to(cr, nearEye.x + 0.16 * r, nearEye.y - 0.33 * r);
    cairo_move_to(cr, farEye.x - 0.14 * r, farEye.y - 0.3 * r);
    cairo_line_to(cr, farEye.x + 0.12 * r, farEye.y - 0.33 * r);
    cairo_stroke(cr);
    // Nose and mouth.
    SetColor(cr, Scale(kSkin, 0.72));
    cairo_set_line_width(cr, 0.09 * r);
    cairo_move_to(cr, c.x + f * 0.78 * r, c.y + 0.05 * r);
    cairo_line_to(cr, c.x + f * 0.92 * r, c.y + 0.3 * r);
    cairo_line_to(cr, c.x + f * 0.74 * r, c.y + 0.34 * r);
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.72, 0.2, 0.2);
    cairo_set_line_width(cr, 0.1 * r);
    cairo_move_to(cr, c.x + f * 0.38 * r, c.y + 0.58 * r);
    cairo_curve_to(cr, c.x + f * 0.5 * r, c.y + 0.66 * r, c.x + f * 0.62 * r, c.y + 0.62 * r,
                   c.x + f * 0.7 * r, c.y + 0.56 * r);
    cairo_stroke(cr);
    if (style.moustache) {
        SetColor(cr, style.hair);
        cairo_set_line_width(cr, 0.14 * r);
        cairo_move_to(cr, c.x + f * 0.3 * r, c.y + 0.5 * r);
        cairo_curve_to(cr, c.x + f * 0.5 * r, c.y + 0.36 * r, c.x + f * 0.7 * r, c.y + 0.4 * r,
                       c.x + f * 0.95 * r, c.y + 0.44 * r);
        cairo_stroke(cr);
    }
    if (style.glasses) {
        cairo_set_line_width(cr, 0.09 * r);
        cairo_set_source_rgb(cr, 0.85, 0.68, 0.3);
        cairo_new_path(cr);
        Ellipse(cr, nearEye, 0.26 * r, 0.24 * r);
        Ellipse(cr, farEye, 0.2 * r, 0.23 * r);
        cairo_stroke(cr);
        cairo_move_to(cr, farEye.x + f * 0.2 * r, farEye.y - 0.05 * r);
        cairo_line_to(cr, nearEye.x - f * 0.26 * r, nearEye.y - 0.05 * r);
        cairo_move_to(cr, farEye.x - f * 0.2 * r, farEye.y);
        cairo_line_to(cr, c.x - f * 0.75 * r, c.y - 0.15 * r);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
        cairo_arc(cr, nearEye.x - 0.1 * r, nearEye.y - 0.1 * r, 0.06 * r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    if (style.lady) {
        // Ringlets at the near temple.
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, c.x - f * 0.85 * r, c.y + (0.1 + 0.35 * i) * r, 0.22 * r, 0, 2 * M_PI);
            OutlinedFill(cr, style.hair, 0.4, 0.6);
        }
    }
}

void TopHat(cairo_t* cr, Pt c, double r, double tilt, Rgb band) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, tilt);
    const double brimY = -0.72 * r;
    // Crown.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.82 * r, brimY);
    cairo_line_to(cr, -0.92 * r, brimY - 2.3 * r);
    cairo_curve_to(cr, -0.5 * r, brimY - 2.45 * r, 0.5 * r, brimY - 2.45 * r, 0.92 * r,
                   brimY - 2.3 * r);
    cairo_line_to(cr, 0.82 * r, brimY);
    cairo_close_path(cr);
    OutlinedFill(cr, kBlackCloth, 0.9, 1.1);
    // Satin sheen.
    cairo_new_path(cr);
    cairo_move_to(cr, -0.5 * r, brimY - 0.1 * r);
    cairo_line_to(cr, -0.58 * r, brimY - 2.2 * r);
    cairo_line_to(cr, -0.32 * r, brimY - 2.22 * r);
    cairo_line_to(cr, -0.28 * r, brimY - 0.1 * r);
    cairo_set_source_rgba(cr, 0.7, 0.7, 0.8, 0.22);
    cairo_fill(cr);
    // Band.
    cairo_new_path(cr);
    cairo_rectangle(cr, -0.84 * r, brimY - 0.55 * r, 1.68 * r, 0.42 * r);
    FillLit(cr, band, 0.4);
    // Brim.
    cairo_new_path(cr);
    Ellipse(cr, {0, brimY}, 1.35 * r, 0.28 * r);
    OutlinedFill(cr, kBlackCloth, 1.2, 1.0);
    cairo_restore(cr);
}

void Hand(cairo_t* cr, Pt c, double r) {
    // White gloves, as automaton figures wear them.
    Ball(cr, c, r, kWhite, 0.3);
}

Pt Arm(cairo_t* cr, Pt shoulder, double shoulderAngle, double elbowAngle, double upper, double fore,
       double width, Rgb sleeve, Rgb cuff) {
    const Pt elbow = Along(shoulder, upper, shoulderAngle);
    const Pt wrist = Along(elbow, fore, shoulderAngle + elbowAngle);
    Limb(cr, shoulder, elbow, width, width * 0.88, sleeve);
    Limb(cr, elbow, wrist, width * 0.86, width * 0.72, sleeve);
    const Pt cuffAt = Along(wrist, -1.5, shoulderAngle + elbowAngle);
    Limb(cr, cuffAt, wrist, width * 0.8, width * 0.8, cuff);
    Pin(cr, elbow, width * 0.22);
    const Pt hand = Along(wrist, width * 0.42, shoulderAngle + elbowAngle);
    Hand(cr, hand, width * 0.42);
    return hand;
}

double ReachInside(const SheetFrame& f, Pt p, double angle, double margin) {
    const double x0 = -f.pivotX + margin, x1 = f.width - f.pivotX - margin;
    const double y0 = -f.pivotY + margin, y1 = f.height - f.pivotY - margin;
    const double dx = std::sin(angle), dy = std::cos(angle);
    double t = 1e9;
    if (dx > 1e-9)
        t = std::min(t, (x1 - p.x) / dx);
    if (dx < -1e-9)
        t = std::min(t, (x0 - p.x) / dx);
    if (dy > 1e-9)
        t = std::min(t, (y1 - p.y) / dy);
    if (dy < -1e-9)
        t = std::min(t, (y0 - p.y) / dy);
    return std::max(0.0, t);
}

Pt KeepInside(const SheetFrame& f, Pt p, double r) {
    const double x0 = -f.pivotX + r + 1.5, x1 = f.width - f.pivotX - r - 1.5;
    const double y0 = -f.pivotY + r + 1.5, y1 = f.height - f.pivotY - r - 1.5;
    return {std::clamp(p.x, x0, std::max(x0, x1)), std::clamp(p.y, y0, std::max(y0, y1))};
}

Pt Rotate(Pt p, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

Pt ArmTo(cairo_t* cr, Pt shoulder, Pt target, double upper, double fore, double width, Rgb sleeve,
         Rgb cuff, double bend) {
    const double dx = target.x - shoulder.x, dy = target.y - shoulder.y;
    const double d =
        std::clamp(std::hypot(dx, dy), std::fabs(upper - fore) + 0.5, upper + fore - 0.05);
    const double toTarget = std::atan2(dx, dy);
    const double cosA = (upper * upper + d * d - fore * fore) / (2 * upper * d);
    const double a = std::acos(std::clamp(cosA, -1.0, 1.0));
    const double shoulderAngle = toTarget + bend * a;
    const Pt elbow = Along(shoulder, upper, shoulderAngle);
    const Pt wrist = Along(shoulder, d, toTarget);
    const double foreAngle = std::atan2(wrist.x - elbow.x, wrist.y - elbow.y);
    return Arm(cr, shoulder, shoulderAngle, foreAngle - shoulderAngle, upper, fore, width, sleeve,
               cuff);
}

void Legs(cairo_t* cr, double feetY, double spread, Rgb trousers, double facing) {
    for (int side = -1; side <= 1; side += 2) {
        const Pt hip{side * 6.0, 2};
        const Pt ankle{side * (6.0 + spread), feetY - 5};
        const Pt knee = Lerp(hip, ankle, 0.5);
        Limb(cr, hip, knee, 12, 10, trousers);
        Limb(cr, knee, ankle, 10, 8, trousers);
        Pin(cr, knee, 2.2);
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, ankle.x + facing * 3, feetY - 3);
        cairo_scale(cr, 7.5, 3.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        OutlinedFill(cr, kShoe, 0.9, 0.9);
    }
}

void Torso(cairo_t* cr, double shoulderY, double shoulderHalf, double hipY, double hipHalf,
           Rgb coat, Rgb front, double facing) {
    cairo_new_path(cr);
    cairo_move_to(cr, -shoulderHalf, shoulderY + 4);
    cairo_curve_to(cr, -shoulderHalf, shoulderY - 2, -shoulderHalf * 0.4, shoulderY - 3, 0,
                   shoulderY - 3);
    cairo_curve_to(cr, shoulderHalf * 0.4, shoulderY - 3, shoulderHalf, shoulderY - 2, shoulderHalf,
                   shoulderY + 4);
    cairo_curve_to(cr, shoulderHalf, hipY * 0.5 + shoulderY * 0.5, hipHalf * 1.05, hipY - 6,
                   hipHalf, hipY);
    cairo_line_to(cr, -hipHalf, hipY);
    cairo_curve_to(cr, -hipHalf * 1.05, hipY - 6, -shoulderHalf, hipY * 0.5 + shoulderY * 0.5,
                   -shoulderHalf, shoulderY + 4);
    cairo_close_path(cr);
    OutlinedFill(cr, coat, 0.45);
    // Open front, shifted towards the side the figure faces.
    const double fx = facing * shoulderHalf * 0.22;
    cairo_new_path(cr);
    cairo_move_to(cr, fx - shoulderHalf * 0.45, shoulderY - 1);
    cairo_line_to(cr, fx + shoulderHalf * 0.45, shoulderY - 1);
    cairo_line_to(cr, fx + hipHalf * 0.35, hipY - 2);
    cairo_line_to(cr, fx, hipY + 2);
    cairo_line_to(cr, fx - hipHalf * 0.35, hipY - 2);
    cairo_close_path(cr);
    OutlinedFill(cr, front, 0.35, 0.8);
    // Buttons.
    for (int i = 0; i < 3; ++i)
        Pin(cr, {fx, shoulderY + (hipY - shoulderY) * (0.35 + 0.2 * i)}, 1.3);
}

void CoatTails(cairo_t* cr, double hipY, double length, double half, Rgb coat, double facing) {
    cairo_new_path(cr);
    cairo_move_to(cr, -half, hipY - 4);
    cairo_line_to(cr, half, hipY - 4);
    cairo_line_to(cr, half + 2 - facing * 3, hipY + length);
    cairo_line_to(cr, 2 - facing * 3, hipY + length - 6);
    cairo_line_to(cr, -half - 2 - facing * 3, hipY + length);
    cairo_close_path(cr);
    OutlinedFill(cr, Scale(coat, 0.8), 0.4);
}
