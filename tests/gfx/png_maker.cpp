#include "tests/gfx/png_maker.h"

#include <stdexcept>

namespace {
void Append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}
void NoFlush(png_structp) {}
} // namespace

int ChannelsOf(int colorType) {
    switch (colorType) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

std::vector<unsigned char> EncodePicture(const PngPicture& p) {
    std::vector<unsigned char> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    const int channels = ChannelsOf(p.colorType);
    std::vector<std::vector<png_byte>> rows(p.height);
    for (int y = 0; y < p.height; y++) {
        std::vector<png_byte>& row = rows[y];
        row.assign((size_t(p.width) * channels * p.bitDepth + 7) / 8, 0);
        for (int x = 0; x < p.width; x++) {
            for (int c = 0; c < channels; c++) {
                size_t n = (size_t(y) * p.width + x) * channels + c;
                unsigned v = p.samples.at(n);
                size_t i = size_t(x) * channels + c;
                if (p.bitDepth == 16) {
                    row[i * 2] = png_byte(v >> 8);
                    row[i * 2 + 1] = png_byte(v);
                } else if (p.bitDepth == 8) {
                    row[i] = png_byte(v);
                } else {
                    size_t bit = i * p.bitDepth;
                    row[bit / 8] |= png_byte(v << (8 - p.bitDepth - bit % 8));
                }
            }
        }
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng could not write the test picture");
    }
    png_set_write_fn(png, &out, Append, NoFlush);
    png_set_IHDR(png, info, p.width, p.height, p.bitDepth, p.colorType,
                 p.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!p.palette.empty()) {
        png_set_PLTE(png, info, p.palette.data(), int(p.palette.size()));
    }
    if (!p.paletteAlpha.empty()) {
        png_set_tRNS(png, info, p.paletteAlpha.data(), int(p.paletteAlpha.size()), nullptr);
    }
    if (p.colourKey) {
        png_color_16 key = p.key;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) {
        pointers.push_back(row.data());
    }
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

PngPicture PatternPicture(int width, int height, int colorType, int bitDepth) {
    PngPicture p;
    p.width = width;
    p.height = height;
    p.colorType = colorType;
    p.bitDepth = bitDepth;
    const int channels = ChannelsOf(colorType);
    const unsigned levels = 1u << bitDepth;
    unsigned paletteSize = 0;
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        paletteSize = levels < 256 ? levels : 200;
        for (unsigned i = 0; i < paletteSize; i++) {
            p.palette.push_back(
                png_color{png_byte(i * 53 + 7), png_byte(255 - i * 3), png_byte(i * 11 + 100)});
        }
    }
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            for (int c = 0; c < channels; c++) {
                unsigned v = unsigned(x) * 7919u + unsigned(y) * 104729u + unsigned(c) * 31337u;
                v ^= v >> 7;
                p.samples.push_back(uint16_t(paletteSize ? v % paletteSize : v % levels));
            }
        }
    }
    return p;
}

std::vector<unsigned char> EncodeRgba(int width, int height, const std::vector<uint8_t>& rgba) {
    PngPicture p;
    p.width = width;
    p.height = height;
    p.samples.assign(rgba.begin(), rgba.end());
    return EncodePicture(p);
}
