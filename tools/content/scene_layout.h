#pragma once

// Where things stand on the 1024 x 768 clock picture (pixels, y down).
namespace layout {
constexpr double kDialX = 512, kDialY = 378; // numerals, centre window, the hands' hub
constexpr double kRingX = 514, kRingY = 382; // second-marker ring
constexpr double kRingRadius = 320;
constexpr double kBezelInner = 350, kBezelOuter = 372, kSurround = 392;
constexpr double kTrackInner = 301, kTrackOuter = 339;
constexpr double kNumeralRadius = 240, kNumeralHeight = 44;
constexpr double kWindowRadius = 104;

// An arched niche: centre line x, arch top, floor (where the figure's feet stand), width.
struct Niche {
    double x, top, floor, width;
};
constexpr Niche kNiches[4] = {
    {86, 4, 187, 120},    // top left
    {71, 515, 696, 114},  // bottom left
    {919, 508, 702, 126}, // bottom right
    {908, 14, 191, 124},  // top right
};
} // namespace layout
