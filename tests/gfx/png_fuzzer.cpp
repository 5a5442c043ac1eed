// Arbitrary bytes as a PNG resource: the decoder must give 0, 1 or 4, leave no file open,
// and on success report the file's size and channel count and hand over a block that holds
// all its rows as 8-bit RGB or RGBA, as the colour type of the file's header says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <unistd.h>

#include "gfx/png_layout.h"
#include "gfx/resource_lookup.h"
#include "gfx/resource_stream.h"

namespace {
constexpr int kId = 9301;
// Bigger pictures would only measure the machine's memory; the decoder's answer to a
// buffer it cannot have is tested on its own.
constexpr uint64_t kMaxPixels = uint64_t(1) << 22;

uint32_t BigEndian(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

int LowestFreeDescriptor() {
    int fd = dup(0);
    close(fd);
    return fd;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size >= 24 && uint64_t(BigEndian(data + 16)) * BigEndian(data + 20) > kMaxPixels) {
        return 0;
    }
    static const int freeDescriptor = LowestFreeDescriptor();
    AddTestResource(kId, std::vector<unsigned char>(data, data + size));
    uint32_t width = 0;
    uint32_t height = 0;
    int channels = 0;
    unsigned char* pixels = nullptr;
    size_t rowBytes = 0;
    int status = DecodePngWithRowBytes(kId, &width, &height, &channels, &pixels, &rowBytes);
    if (status == 1) {
        // A decoded file began with its header: width, height, bit depth, colour type.
        if (size < 26 || width != BigEndian(data + 16) || height != BigEndian(data + 20)) {
            abort();
        }
        // The file's channels by colour type, and the bytes per pixel decoded: grey becomes
        // RGB, grey with alpha RGBA; a palette becomes RGB, or RGBA when it has transparency.
        int fileChannels = 0;
        size_t least = 3;
        size_t most = 3;
        switch (data[25]) {
        case 0:
            fileChannels = 1;
            break;
        case 2:
            fileChannels = 3;
            break;
        case 3:
            fileChannels = 1;
            most = 4;
            break;
        case 4:
            fileChannels = 2;
            least = most = 4;
            break;
        case 6:
            fileChannels = 4;
            least = most = 4;
            break;
        default:
            abort();
        }
        if (channels != fileChannels) {
            abort();
        }
        if (rowBytes != size_t(width) * least && rowBytes != size_t(width) * most) {
            abort();
        }
        // Reads every byte of the rows handed over: the sanitizer stops the run when the
        // block is smaller than the width, height and row size the decoder reported.
        volatile unsigned char sink = 0;
        for (size_t i = 0; i < rowBytes * height; i++) {
            sink = sink ^ pixels[i];
        }
        free(pixels);
    } else if ((status != 0 && status != 4) || pixels != nullptr) {
        abort();
    }
    if (LowestFreeDescriptor() != freeDescriptor) {
        abort();
    }
    return 0;
}
