#include "gfx/png_layout.h"
#include "gfx/resource_staging.h"
#include "gfx/resource_stream.h"

#include <cstdint>
#include <cstdlib>

#include <png.h>

PngAllocFunction pngDecodeAlloc = malloc;

namespace {

constexpr int kDecoded = 1;
constexpr int kNotDecodable = 0;
constexpr int kOutOfMemory = 4;

// What the error return has to release. It lives in the caller's frame, so longjmp
// cannot leave stale copies of it in registers of the frame that called setjmp.
struct PngRead {
    png_structp png = nullptr;
    png_infop info = nullptr;
    unsigned char* pixels = nullptr;
    png_bytep* rows = nullptr;
    size_t rowBytes = 0;
};

// Reads the picture after the signature. Only plain data in this frame: longjmp must not
// skip a destructor.
int ReadPicture(PngRead* r, FILE* stream, uint32_t* width, uint32_t* height, int* channels) {
    if (setjmp(png_jmpbuf(r->png))) {
        free(r->rows);
        free(r->pixels);
        r->rows = nullptr;
        r->pixels = nullptr;
        return kNotDecodable;
    }
    png_init_io(r->png, stream);
    png_set_sig_bytes(r->png, 8);
    png_read_info(r->png, r->info);
    if (channels != nullptr) {
        *channels = png_get_channels(r->png, r->info);
    }
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(r->png, r->info, &w, &h, &bitDepth, &colorType, nullptr, nullptr, nullptr);
    *width = w;
    *height = h;

    if (bitDepth > 8) {
        png_set_strip_16(r->png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(r->png);
    }
    if (colorType == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(r->png);
    }
    png_read_update_info(r->png, r->info);
    r->rowBytes = png_get_rowbytes(r->png, r->info);

    if (r->rowBytes > SIZE_MAX / h) {
        return kOutOfMemory;
    }
    r->pixels = static_cast<unsigned char*>(pngDecodeAlloc(r->rowBytes * h));
    if (r->pixels == nullptr) {
        return kOutOfMemory;
    }
    r->rows = static_cast<png_bytep*>(pngDecodeAlloc(sizeof(png_bytep) * h));
    if (r->rows == nullptr) {
        free(r->pixels);
        r->pixels = nullptr;
        return kOutOfMemory;
    }
    // Bottom-up: libpng's first (top) row goes to the end of the buffer.
    for (png_uint_32 i = 0; i < h; i++) {
        r->rows[h - 1 - i] = r->pixels + i * r->rowBytes;
    }
    png_read_image(r->png, r->rows);
    free(r->rows);
    r->rows = nullptr;
    return kDecoded;
}

} // namespace

int DecodePngWithRowBytes(uint16_t resourceId, uint32_t* width, uint32_t* height, int* channels,
                          unsigned char** pixels, size_t* rowBytes) {
    FILE* stream = StageResource(resourceId, false);
    if (stream == nullptr) {
        return kNotDecodable;
    }
    unsigned char signature[8] = {};
    if (fread(signature, 1, sizeof signature, stream) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0) {
        fclose(stream);
        return kNotDecodable;
    }
    PngRead r;
    r.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (r.png == nullptr) {
        fclose(stream);
        return kOutOfMemory;
    }
    r.info = png_create_info_struct(r.png);
    if (r.info == nullptr) {
        png_destroy_read_struct(&r.png, nullptr, nullptr);
        fclose(stream);
        return kOutOfMemory;
    }
    int status = ReadPicture(&r, stream, width, height, channels);
    png_destroy_read_struct(&r.png, &r.info, nullptr);
    fclose(stream);
    if (status == kDecoded) {
        *pixels = r.pixels;
        if (rowBytes != nullptr) {
            *rowBytes = r.rowBytes;
        }
    }
    return status;
}

int DecodePngResource(uint16_t resourceId, uint32_t* width, uint32_t* height, int* channels,
                      unsigned char** pixels) {
    return DecodePngWithRowBytes(resourceId, width, height, channels, pixels, nullptr);
}
