#include "gfx/texture_size.h"

#include <cstring>

namespace {

bool HasWord(const char* list, const char* word) {
    const size_t length = std::strlen(word);
    for (const char* p = list; (p = std::strstr(p, word)) != nullptr; p += length) {
        const bool starts = p == list || p[-1] == ' ';
        const bool ends = p[length] == '\0' || p[length] == ' ';
        if (starts && ends) {
            return true;
        }
    }
    return false;
}

} // namespace

bool TakesTexturesOfAnySize(const char* version, const char* extensions) {
    // "major.minor[.release] [vendor text]"; OpenGL ES strings start with words, not digits.
    int major = 0;
    for (const char* p = version ? version : ""; *p >= '0' && *p <= '9'; ++p) {
        major = major * 10 + (*p - '0');
        if (major >= 2) {
            return true;
        }
    }
    return HasWord(extensions ? extensions : "", "GL_ARB_texture_non_power_of_two");
}

namespace {

// The picture's column (or row) that a padded texture's column holds, or -1 for none.
long SourceIndex(uint32_t i, uint32_t size, uint32_t padded) {
    if (i < size) {
        return long(i);
    }
    if (i == size) {
        return 0;
    }
    return i + 1 == padded ? long(size) - 1 : -1;
}

} // namespace

uint32_t NextPowerOfTwo(uint32_t n) {
    uint32_t p = 1;
    while (p < n && p < 0x80000000u) {
        p <<= 1;
    }
    return p;
}

uint32_t PaddedSide(uint32_t n) {
    const uint32_t p = NextPowerOfTwo(n);
    // A side one short of a power of two leaves room for one neighbour only.
    return p == n || p - n >= 2 || p >= 0x80000000u ? p : p << 1;
}

std::vector<unsigned char> PadPixels(const unsigned char* pixels, uint32_t width, uint32_t height,
                                     size_t rowBytes, uint32_t paddedWidth, uint32_t paddedHeight) {
    const size_t bytesPerPixel = width != 0 ? rowBytes / width : 0;
    const size_t paddedRow = size_t(paddedWidth) * bytesPerPixel;
    std::vector<unsigned char> padded(paddedRow * paddedHeight, 0);
    if (width == 0 || height == 0 || paddedWidth < width || paddedHeight < height) {
        return padded;
    }
    for (uint32_t row = 0; row < paddedHeight; ++row) {
        const long from = SourceIndex(row, height, paddedHeight);
        if (from < 0) {
            continue;
        }
        const unsigned char* source = pixels + size_t(from) * rowBytes;
        unsigned char* target = &padded[row * paddedRow];
        std::memcpy(target, source, size_t(width) * bytesPerPixel);
        for (uint32_t column = width; column < paddedWidth; ++column) {
            const long fromColumn = SourceIndex(column, width, paddedWidth);
            if (fromColumn >= 0) {
                std::memcpy(target + column * bytesPerPixel,
                            source + size_t(fromColumn) * bytesPerPixel, bytesPerPixel);
            }
        }
    }
    return padded;
}

PaddedPicture PadPicture(const unsigned char* pixels, uint32_t width, uint32_t height,
                         size_t rowBytes) {
    PaddedPicture p;
    p.width = PaddedSide(width);
    p.height = PaddedSide(height);
    p.pixels = PadPixels(pixels, width, height, rowBytes, p.width, p.height);
    p.shareS = static_cast<float>(width) / static_cast<float>(p.width);
    p.shareT = static_cast<float>(height) / static_cast<float>(p.height);
    return p;
}
