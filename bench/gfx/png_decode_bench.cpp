// The cost of staging pictures through a temporary file: the scene's eleven pictures
// decoded by DecodePngResource and by libpng reading the same bytes from memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <png.h>

#include "gfx/resource_lookup.h"
#include "gfx/resource_stream.h"
#include "hosts/offscreen/png_io.h"

namespace {

struct Picture {
    int id;
    int width;
    int height;
};
const Picture kPictures[] = {{114, 84, 218},   {116, 38, 336},   {120, 1024, 768}, {121, 938, 898},
                             {122, 1018, 514}, {123, 1017, 906}, {124, 764, 507},  {125, 104, 115},
                             {126, 1024, 768}, {127, 84, 218},   {128, 38, 336}};

// Stand-in content for a missing id: smooth shapes with some grain, like painted art.
std::vector<unsigned char> SyntheticPicture(int width, int height) {
    std::vector<uint8_t> rgba;
    rgba.reserve(size_t(width) * height * 4);
    unsigned noise = 12345;
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            noise = noise * 1103515245u + 12345u;
            int grain = int(noise >> 28);
            int dx = x - width / 2;
            int dy = y - height / 2;
            bool inside = dx * dx + dy * dy < (width * width + height * height) / 10;
            rgba.push_back(uint8_t(x * 255 / width + grain));
            rgba.push_back(uint8_t(y * 255 / height + grain));
            rgba.push_back(uint8_t(inside ? 200 : 40));
            rgba.push_back(uint8_t(inside ? 255 : (x + y) % 256));
        }
    }
    return EncodePng(RgbaImage{width, height, rgba});
}

struct Memory {
    const unsigned char* data;
    size_t size;
    size_t offset;
};

void ReadMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* m = static_cast<Memory*>(png_get_io_ptr(png));
    if (length > m->size - m->offset) {
        png_error(png, "read past the end");
    }
    memcpy(out, m->data + m->offset, length);
    m->offset += length;
}

// The same decoding straight from memory: same conversions, same bottom-up rows.
unsigned char* DecodeFromMemory(const unsigned char* data, size_t size) {
    Memory memory{data, size, 8};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    unsigned char* pixels = nullptr;
    png_bytep* rows = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        free(rows);
        free(pixels);
        return nullptr;
    }
    png_set_read_fn(png, &memory, ReadMemory);
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    png_uint_32 w = 0;
    png_uint_32 h = 0;
    int depth = 0;
    int type = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, nullptr, nullptr, nullptr);
    if (depth > 8) {
        png_set_strip_16(png);
    }
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    if (type == PNG_COLOR_TYPE_PALETTE) {
        png_set_palette_to_rgb(png);
    }
    png_read_update_info(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    pixels = static_cast<unsigned char*>(malloc(rowBytes * h));
    rows = static_cast<png_bytep*>(malloc(sizeof(png_bytep) * h));
    for (png_uint_32 i = 0; i < h; i++) {
        rows[h - 1 - i] = pixels + i * rowBytes;
    }
    png_read_image(png, rows);
    free(rows);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? atoi(argv[1]) : 7;
    int synthetic = 0;
    size_t totalBytes = 0;
    for (const Picture& p : kPictures) {
        if (LookupImageResource(uint16_t(p.id)).size == 0) {
            AddTestResource(p.id, SyntheticPicture(p.width, p.height));
            synthetic++;
        }
        totalBytes += LookupImageResource(uint16_t(p.id)).size;
    }
    printf("pictures: 11 (%d synthetic stand-ins for missing ids), %zu PNG bytes\n", synthetic,
           totalBytes);

    std::vector<double> staged;
    std::vector<double> memory;
    for (int round = 0; round < rounds; round++) {
        auto start = std::chrono::steady_clock::now();
        for (const Picture& p : kPictures) {
            uint32_t width = 0;
            uint32_t height = 0;
            unsigned char* pixels = nullptr;
            if (DecodePngResource(uint16_t(p.id), &width, &height, nullptr, &pixels) != 1) {
                fprintf(stderr, "picture %d does not decode\n", p.id);
                return 1;
            }
            free(pixels);
        }
        auto middle = std::chrono::steady_clock::now();
        for (const Picture& p : kPictures) {
            ResourceBytes bytes = LookupImageResource(uint16_t(p.id));
            unsigned char* pixels =
                DecodeFromMemory(static_cast<const unsigned char*>(bytes.data), bytes.size);
            if (pixels == nullptr) {
                fprintf(stderr, "picture %d does not decode from memory\n", p.id);
                return 1;
            }
            free(pixels);
        }
        auto end = std::chrono::steady_clock::now();
        staged.push_back(Seconds(middle - start));
        memory.push_back(Seconds(end - middle));
    }
    std::sort(staged.begin(), staged.end());
    std::sort(memory.begin(), memory.end());
    double a = staged[staged.size() / 2];
    double b = memory[memory.size() / 2];
    printf("rounds: %d, median time to decode all eleven\n", rounds);
    printf("DecodePngResource (temporary file): %8.2f ms\n", a * 1000);
    printf("libpng from memory (baseline):      %8.2f ms\n", b * 1000);
    printf("ratio staged / memory:              %8.3f\n", a / b);
    return 0;
}
