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

uint32_t NextPowerOfTwo(uint32_t n) {
    uint32_t p = 1;
    while (p < n && p < 0x80000000u) {
        p <<= 1;
    }
    return p;
}

std::vector<unsigned char> PadPixels(const unsigned char* pixels, uint32_t width, uint32_t height,
                                     size_t rowBytes, uint32_t paddedWidth, uint32_t paddedHeight) {
    const size_t bytesPerPixel = width != 0 ? rowBytes / width : 0;
    const size_t paddedRow = size_t(paddedWidth) * bytesPerPixel;
    std::vector<unsigned char> padded(paddedRow * paddedHeight, 0);
    for (uint32_t row = 0; row < height && row < paddedHeight; ++row) {
        std::memcpy(&padded[row * paddedRow], pixels + row * rowBytes,
                    size_t(width) * bytesPerPixel);
    }
    return padded;
}
