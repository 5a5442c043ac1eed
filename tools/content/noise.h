#pragma once

#include <cstdint>

// Deterministic value noise for wood grain, enamel and sky textures.
double Hash01(int32_t x, int32_t y, uint32_t seed);
double ValueNoise(double x, double y, uint32_t seed);
// Sum of octaves, roughly in 0..1.
double Fbm(double x, double y, int octaves, uint32_t seed);
