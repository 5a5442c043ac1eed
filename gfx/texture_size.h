#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Whether an OpenGL context takes textures whose sides are not powers of two, from its
// GL_VERSION and GL_EXTENSIONS strings: version 2.0 or later, or the extension. Windows' own
// OpenGL 1.1 (no GPU driver) has neither. A null string counts as empty.
bool TakesTexturesOfAnySize(const char* version, const char* extensions);

// The smallest power of two not below n (1 for 0).
uint32_t NextPowerOfTwo(uint32_t n);

// The picture's rows (bottom row first, rowBytes each) placed at the start of a texture of
// paddedWidth x paddedHeight pixels; the rest is zero, so transparent.
std::vector<unsigned char> PadPixels(const unsigned char* pixels, uint32_t width, uint32_t height,
                                     size_t rowBytes, uint32_t paddedWidth, uint32_t paddedHeight);
