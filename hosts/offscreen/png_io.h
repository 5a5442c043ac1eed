#pragma once

#include <cstdint>
#include <string>
#include <vector>

// 8-bit RGBA pictures for the render tool, the golden-image tests and the benchmarks.
// Rows are stored top row first.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    const uint8_t* At(int x, int y) const { return &pixels[(size_t(y) * width + x) * 4]; }
};

bool WritePng(const std::string& path, const RgbaImage& image);
std::vector<uint8_t> EncodePng(const RgbaImage& image);
// Any PNG (grey, palette, 16-bit, with or without alpha) read as 8-bit RGBA.
bool ReadPng(const std::string& path, RgbaImage* image);

// A picture from a bottom-up RGBA framebuffer (OpenGL's row order).
RgbaImage FromBottomUp(const uint8_t* rgba, int width, int height);
// The rectangle (x, y, w, h) of a picture, y from the top.
RgbaImage Crop(const RgbaImage& image, int x, int y, int w, int h);
