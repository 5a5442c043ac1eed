#include "tools/content/numerals.h"

#include <cmath>
#include <string>

namespace {

constexpr double kDigitWidth = 0.56;
constexpr double kAdvance = 0.64;

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// Digit strokes in a unit box: x 0..kDigitWidth, y 0 (top) .. 1 (bottom).
void DigitPath(cairo_t* cr, char d) {
    switch (d) {
    case '1':
        cairo_move_to(cr, 0.12, 0.22);
        cairo_line_to(cr, 0.33, 0.0);
        cairo_line_to(cr, 0.33, 1.0);
        cairo_move_to(cr, 0.13, 1.0);
        cairo_line_to(cr, 0.53, 1.0);
        break;
    case '2':
        cairo_move_to(cr, 0.06, 0.24);
        cairo_curve_to(cr, 0.08, 0.0, 0.50, -0.04, 0.50, 0.26);
        cairo_curve_to(cr, 0.50, 0.50, 0.12, 0.70, 0.04, 1.0);
        cairo_line_to(cr, 0.54, 1.0);
        break;
    case '3':
        cairo_move_to(cr, 0.06, 0.15);
        cairo_curve_to(cr, 0.20, -0.05, 0.52, 0.0, 0.48, 0.24);
        cairo_curve_to(cr, 0.46, 0.42, 0.30, 0.46, 0.20, 0.46);
        cairo_curve_to(cr, 0.40, 0.46, 0.55, 0.56, 0.52, 0.75);
        cairo_curve_to(cr, 0.49, 1.03, 0.12, 1.04, 0.03, 0.86);
        break;
    case '4':
        cairo_move_to(cr, 0.40, 1.0);
        cairo_line_to(cr, 0.40, 0.0);
        cairo_line_to(cr, 0.02, 0.68);
        cairo_line_to(cr, 0.56, 0.68);
        break;
    case '5':
        cairo_move_to(cr, 0.50, 0.0);
        cairo_line_to(cr, 0.13, 0.0);
        cairo_line_to(cr, 0.08, 0.44);
        cairo_curve_to(cr, 0.30, 0.34, 0.55, 0.42, 0.52, 0.70);
        cairo_curve_to(cr, 0.49, 1.03, 0.12, 1.04, 0.03, 0.86);
        break;
    case '6':
        cairo_move_to(cr, 0.47, 0.07);
        cairo_curve_to(cr, 0.22, -0.07, 0.04, 0.22, 0.05, 0.66);
        Ellipse(cr, 0.29, 0.71, 0.24, 0.29);
        break;
    case '7':
        cairo_move_to(cr, 0.03, 0.0);
        cairo_line_to(cr, 0.54, 0.0);
        cairo_curve_to(cr, 0.38, 0.28, 0.25, 0.6, 0.23, 1.0);
        break;
    case '8':
        Ellipse(cr, 0.28, 0.24, 0.19, 0.23);
        Ellipse(cr, 0.28, 0.73, 0.25, 0.27);
        break;
    case '9':
        Ellipse(cr, 0.27, 0.29, 0.24, 0.29);
        cairo_move_to(cr, 0.51, 0.34);
        cairo_curve_to(cr, 0.52, 0.78, 0.34, 1.07, 0.07, 0.93);
        break;
    default:
        Ellipse(cr, 0.28, 0.5, 0.25, 0.5);
        break;
    }
}

} // namespace

double NumeralWidth(int number, double height) {
    const std::string s = std::to_string(number);
    return height * (kAdvance * double(s.size() - 1) + kDigitWidth);
}

void NumeralPath(cairo_t* cr, int number, double cx, double top, double height) {
    const std::string s = std::to_string(number);
    double x = cx - NumeralWidth(number, height) / 2;
    for (char d : s) {
        cairo_save(cr);
        cairo_translate(cr, x, top);
        cairo_scale(cr, height, height);
        DigitPath(cr, d);
        cairo_restore(cr);
        x += kAdvance * height;
    }
}
