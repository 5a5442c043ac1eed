#pragma once

#include <cstdint>
#include <vector>

#include <png.h>

// PNG files written here with libpng, in memory, for the decoder and texture tests.
struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    // Top row first, the colour type's channels per pixel, at the file's bit depth
    // (palette indices for palette pictures).
    std::vector<uint16_t> samples;
    std::vector<png_color> palette;
    std::vector<uint8_t> paletteAlpha; // a tRNS chunk for palette pictures when not empty
    bool colourKey = false;            // a tRNS chunk for grey and RGB pictures
    png_color_16 key{};
};

int ChannelsOf(int colorType);
std::vector<unsigned char> EncodePicture(const PngPicture& picture);

// A picture of the given type with varied samples (and a palette when it needs one).
PngPicture PatternPicture(int width, int height, int colorType, int bitDepth);

// An 8-bit RGBA picture from top-down RGBA bytes.
std::vector<unsigned char> EncodeRgba(int width, int height, const std::vector<uint8_t>& rgba);
