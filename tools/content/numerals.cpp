#include "tools/content/numerals.h"

#include "tools/content/dial_font.h"

namespace {

// The face's cap height as a share of its size (EB Garamond: 650 units of 1000).
constexpr double kCapShare = 0.65;

} // namespace

const char* RomanNumeral(int hour) {
    static const char* const names[] = {"XII", "I",    "II", "III", "IIII", "V",  "VI",
                                        "VII", "VIII", "IX", "X",   "XI",   "XII"};
    return names[((hour % 12) + 12) % 12];
}

void NumeralPath(cairo_t* cr, int hour, double capHeight, double squeeze) {
    const char* text = RomanNumeral(hour);
    cairo_save(cr);
    cairo_set_font_face(cr, DialFont());
    // Outlines only: no hinting, so the shapes do not depend on the size they land at.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, capHeight / kCapShare);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    cairo_scale(cr, squeeze, 1.0);
    cairo_move_to(cr, -(e.x_bearing + e.width / 2), capHeight / 2);
    cairo_text_path(cr, text);
    cairo_restore(cr);
}
