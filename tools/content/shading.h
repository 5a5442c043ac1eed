#pragma once

#include "tools/content/canvas.h"

// The scene's light: one set for the background, a warmer one for the overlay.
struct Light {
    double warmth; // 0 neutral evening light, 1 the warmer glow of the pulse
    double brass;  // brightness factor of polished metal
    double glow;   // strength of the light pooling on the dial
};
Light BackgroundLight();
Light OverlayLight();

// Colour as this light shows it.
Rgb Lit(const Light& light, Rgb c);

// Colours of the clock.
namespace palette {
constexpr Rgb kWalnutDark{0.10, 0.055, 0.03};
constexpr Rgb kWalnut{0.24, 0.13, 0.065};
constexpr Rgb kWalnutLight{0.38, 0.22, 0.11};
constexpr Rgb kBrassDark{0.30, 0.19, 0.06};
constexpr Rgb kBrass{0.70, 0.52, 0.22};
constexpr Rgb kBrassLight{0.97, 0.86, 0.56};
constexpr Rgb kEnamel{0.93, 0.89, 0.80};
constexpr Rgb kEnamelNight{0.05, 0.07, 0.16};
constexpr Rgb kInk{0.07, 0.06, 0.08};
} // namespace palette

// Fills (or with preserve keeps) the current path with a gradient lit from the upper left
// across its extents: contrast 0.3 brightens the lit side by 30 % and darkens the far side.
void FillLit(cairo_t* cr, Rgb base, double contrast, bool preserve = false, double alpha = 1.0);
// Polished brass across the current path's extents.
void FillBrass(cairo_t* cr, const Light& light, bool preserve = false);
// A brass ring between radii r0 < r1 around (cx, cy), rounded in section.
void BrassRing(cairo_t* cr, const Light& light, double cx, double cy, double r0, double r1);
// A soft shadow band around a circle: dark on the far side of the light.
void RingShadow(cairo_t* cr, double cx, double cy, double r, double width, double strength);
