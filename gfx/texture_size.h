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

// The power-of-two side of the texture that holds a picture side of n pixels: n itself
// when it is a power of two, else one with room for a pixel on either side of the picture.
uint32_t PaddedSide(uint32_t n);

// The picture's rows (bottom row first, rowBytes each) placed at the start of a texture of
// paddedWidth x paddedHeight pixels. Linear filtering reads one pixel beyond each edge of
// the picture; a texture of the picture's own size repeats, so there it reads the opposite
// edge. The padding holds those pixels: beyond the right edge the first column, in the
// texture's last column the last one, and the same for the rows (the texture repeats too,
// so its last row and column are the neighbours of the picture's first). The rest is zero.
std::vector<unsigned char> PadPixels(const unsigned char* pixels, uint32_t width, uint32_t height,
                                     size_t rowBytes, uint32_t paddedWidth, uint32_t paddedHeight);

// A picture padded so (PaddedSide, PadPixels), and the share of the texture it fills.
struct PaddedPicture {
    std::vector<unsigned char> pixels;
    uint32_t width;
    uint32_t height;
    float shareS;
    float shareT;
};
PaddedPicture PadPicture(const unsigned char* pixels, uint32_t width, uint32_t height,
                         size_t rowBytes);
