#include "gfx/resource_stream.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/embedded_resources.h"
#include "gfx/png_layout.h"
#include "gfx/resource_lookup.h"
#include "tests/gfx/png_maker.h"

namespace {

constexpr int kPictureId = 9001;

// Rewrites header bytes (offsets into the file) and the header chunk's CRC to match.
void PatchHeader(std::vector<unsigned char>* bytes, size_t offset,
                 const std::vector<unsigned char>& values) {
    std::copy(values.begin(), values.end(), bytes->begin() + offset);
    uint32_t crc = uint32_t(crc32(0, &(*bytes)[12], 17));
    for (int i = 0; i < 4; i++) {
        (*bytes)[29 + i] = uint8_t(crc >> (24 - 8 * i));
    }
}

int OpenDescriptors() {
    int count = 0;
    DIR* dir = opendir("/proc/self/fd");
    while (readdir(dir) != nullptr) {
        count++;
    }
    closedir(dir);
    return count;
}

unsigned To8(unsigned v, int bitDepth) {
    if (bitDepth == 16) {
        return v >> 8;
    }
    return v * 255 / ((1u << bitDepth) - 1);
}

// What the decoder must produce for a picture: 8-bit RGB or RGBA, top row first.
std::vector<uint8_t> Expected(const PngPicture& p, int* bytesPerPixel) {
    const int channels = ChannelsOf(p.colorType);
    bool alpha = p.colorType == PNG_COLOR_TYPE_RGBA || p.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ||
                 (p.colorType == PNG_COLOR_TYPE_PALETTE && !p.paletteAlpha.empty());
    *bytesPerPixel = alpha ? 4 : 3;
    std::vector<uint8_t> out;
    for (size_t i = 0; i < size_t(p.width) * p.height; i++) {
        const uint16_t* s = &p.samples[i * channels];
        unsigned rgba[4] = {0, 0, 0, 255};
        switch (p.colorType) {
        case PNG_COLOR_TYPE_PALETTE:
            rgba[0] = p.palette[s[0]].red;
            rgba[1] = p.palette[s[0]].green;
            rgba[2] = p.palette[s[0]].blue;
            rgba[3] = s[0] < p.paletteAlpha.size() ? p.paletteAlpha[s[0]] : 255;
            break;
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            rgba[0] = rgba[1] = rgba[2] = To8(s[0], p.bitDepth);
            rgba[3] = channels == 2 ? To8(s[1], p.bitDepth) : 255;
            break;
        default:
            for (int c = 0; c < channels; c++) {
                rgba[c] = To8(s[c], p.bitDepth);
            }
        }
        out.insert(out.end(), rgba, rgba + *bytesPerPixel);
    }
    return out;
}

struct Decoded {
    int status = -1;
    uint32_t width = 0xdead;
    uint32_t height = 0xdead;
    int channels = -1;
    unsigned char* pixels = nullptr;
};

Decoded Decode(int id) {
    Decoded d;
    d.status = DecodePngResource(uint16_t(id), &d.width, &d.height, &d.channels, &d.pixels);
    return d;
}

class PngDecode : public testing::Test {
  protected:
    void SetUp() override { descriptors = OpenDescriptors(); }
    void TearDown() override {
        ClearTestResources();
        EXPECT_EQ(OpenDescriptors(), descriptors) << "a temporary file was left open";
    }

    // Decodes the picture and compares every byte, the bottom row first in memory.
    void ExpectDecodes(const PngPicture& p, int expectedChannels) {
        AddTestResource(kPictureId, EncodePicture(p));
        Decoded d = Decode(kPictureId);
        ASSERT_EQ(d.status, 1);
        EXPECT_EQ(d.width, uint32_t(p.width));
        EXPECT_EQ(d.height, uint32_t(p.height));
        EXPECT_EQ(d.channels, expectedChannels);
        int bpp = 0;
        std::vector<uint8_t> top = Expected(p, &bpp);
        const size_t rowBytes = size_t(p.width) * bpp;
        for (int y = 0; y < p.height; y++) {
            const unsigned char* row = d.pixels + size_t(p.height - 1 - y) * rowBytes;
            ASSERT_EQ(std::vector<uint8_t>(row, row + rowBytes),
                      std::vector<uint8_t>(&top[y * rowBytes], &top[(y + 1) * rowBytes]))
                << "picture row " << y;
        }
        free(d.pixels);
    }

    int descriptors = 0;
};

struct LayoutCase {
    const char* name;
    int colorType;
    int bitDepth;
    bool transparency;
    int channels;
};

TEST_F(PngDecode, EveryColourTypeAndDepthGivesEightBitRowsBottomUp) {
    const LayoutCase cases[] = {
        {"rgba8", PNG_COLOR_TYPE_RGBA, 8, false, 4},
        {"rgba16", PNG_COLOR_TYPE_RGBA, 16, false, 4},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, false, 3},
        {"rgb16", PNG_COLOR_TYPE_RGB, 16, false, 3},
        {"rgb8 key ignored", PNG_COLOR_TYPE_RGB, 8, true, 3},
        {"rgb16 key ignored", PNG_COLOR_TYPE_RGB, 16, true, 3},
        {"palette1", PNG_COLOR_TYPE_PALETTE, 1, false, 1},
        {"palette2", PNG_COLOR_TYPE_PALETTE, 2, false, 1},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, false, 1},
        {"palette8", PNG_COLOR_TYPE_PALETTE, 8, false, 1},
        {"palette1 tRNS", PNG_COLOR_TYPE_PALETTE, 1, true, 1},
        {"palette4 tRNS", PNG_COLOR_TYPE_PALETTE, 4, true, 1},
        {"palette8 tRNS", PNG_COLOR_TYPE_PALETTE, 8, true, 1},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8, false, 1},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16, false, 1},
        {"grey8 key ignored", PNG_COLOR_TYPE_GRAY, 8, true, 1},
        {"grey16 key ignored", PNG_COLOR_TYPE_GRAY, 16, true, 1},
        {"grey1", PNG_COLOR_TYPE_GRAY, 1, false, 1},
        {"grey2", PNG_COLOR_TYPE_GRAY, 2, false, 1},
        {"grey4", PNG_COLOR_TYPE_GRAY, 4, false, 1},
        {"grey alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, 2},
        {"grey alpha16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, 2},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Odd sizes: rows have no padding, and top and bottom differ.
        PngPicture p = PatternPicture(7, 5, c.colorType, c.bitDepth);
        if (c.transparency && c.colorType == PNG_COLOR_TYPE_PALETTE) {
            for (size_t i = 0; i + 1 < p.palette.size(); i++) {
                p.paletteAlpha.push_back(uint8_t(i * 41));
            }
        } else if (c.transparency) {
            p.colourKey = true;
            p.key.red = p.samples[0];
            p.key.green = p.samples[1 % p.samples.size()];
            p.key.blue = p.samples[2 % p.samples.size()];
            p.key.gray = p.samples[0];
        }
        ExpectDecodes(p, c.channels);
    }
}

TEST_F(PngDecode, InterlacedPictureReadsWhole) {
    PngPicture p = PatternPicture(13, 11, PNG_COLOR_TYPE_RGBA, 8);
    p.interlaced = true;
    ExpectDecodes(p, 4);
}

TEST_F(PngDecode, NoPlaceForTheChannelCount) {
    AddTestResource(kPictureId, EncodePicture(PatternPicture(3, 2, PNG_COLOR_TYPE_RGB, 8)));
    uint32_t width = 0;
    uint32_t height = 0;
    unsigned char* pixels = nullptr;
    ASSERT_EQ(DecodePngResource(kPictureId, &width, &height, nullptr, &pixels), 1);
    EXPECT_EQ(width, 3u);
    EXPECT_EQ(height, 2u);
    free(pixels);
}

// A picture large enough that its image data spans many reads.
std::vector<unsigned char> LargePicture() {
    return EncodePicture(PatternPicture(120, 90, PNG_COLOR_TYPE_RGBA, 8));
}

TEST_F(PngDecode, CutShortInsideTheImageDataGivesZeroWithTheHeaderSize) {
    std::vector<unsigned char> bytes = LargePicture();
    for (size_t keep : {bytes.size() / 2, bytes.size() - 20, size_t(60)}) {
        SCOPED_TRACE(keep);
        AddTestResource(kPictureId,
                        std::vector<unsigned char>(bytes.begin(), bytes.begin() + keep));
        Decoded d = Decode(kPictureId);
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.width, 120u);
        EXPECT_EQ(d.height, 90u);
        EXPECT_EQ(d.channels, 4);
        EXPECT_EQ(d.pixels, nullptr);
    }
}

TEST_F(PngDecode, CutShortInsideTheHeaderLeavesTheSizeUnwritten) {
    std::vector<unsigned char> bytes = LargePicture();
    AddTestResource(kPictureId, std::vector<unsigned char>(bytes.begin(), bytes.begin() + 20));
    Decoded d = Decode(kPictureId);
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.width, 0xdeadu);
    EXPECT_EQ(d.height, 0xdeadu);
}

TEST_F(PngDecode, CorruptDataGivesZero) {
    std::vector<unsigned char> good = LargePicture();
    // A damaged byte in the image data: the chunk's CRC no longer matches.
    std::vector<unsigned char> badCrc = good;
    badCrc[badCrc.size() / 2] ^= 0x5a;
    // An impossible header: RGB at 4 bits per sample.
    std::vector<unsigned char> badHeader = good;
    PatchHeader(&badHeader, 24, {4, 2});
    // Not a PNG at all, and a PNG signature followed by noise.
    std::vector<unsigned char> text = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'};
    std::vector<unsigned char> noise(good.begin(), good.begin() + 8);
    for (int i = 0; i < 500; i++) {
        noise.push_back(uint8_t(i * 97 + 13));
    }
    for (const auto* bytes : {&badCrc, &badHeader, &text, &noise}) {
        AddTestResource(kPictureId, *bytes);
        Decoded d = Decode(kPictureId);
        EXPECT_EQ(d.status, 0);
        EXPECT_EQ(d.pixels, nullptr);
    }
}

TEST_F(PngDecode, MissingEmptyAndOggResourcesGiveZero) {
    AddTestResource(kPictureId + 1, {});
    AddTestResource(kPictureId + 2, {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2});
    for (int id : {kPictureId, kPictureId + 1, kPictureId + 2}) {
        Decoded d = Decode(id);
        EXPECT_EQ(d.status, 0) << id;
        EXPECT_EQ(d.width, 0xdeadu);
        EXPECT_EQ(d.pixels, nullptr);
    }
}

// An allocator that refuses the request numbered failAt (from 1) and notes every size asked.
struct RefusingAlloc {
    static int calls;
    static int failAt;
    static std::vector<size_t> sizes;
    static void* Alloc(size_t size) {
        sizes.push_back(size);
        return ++calls == failAt ? nullptr : malloc(size);
    }
};
int RefusingAlloc::calls = 0;
int RefusingAlloc::failAt = 0;
std::vector<size_t> RefusingAlloc::sizes;

Decoded DecodeWithRefusal(int failAt) {
    RefusingAlloc::calls = 0;
    RefusingAlloc::failAt = failAt;
    RefusingAlloc::sizes.clear();
    pngDecodeAlloc = RefusingAlloc::Alloc;
    Decoded d = Decode(kPictureId);
    pngDecodeAlloc = malloc;
    return d;
}

TEST_F(PngDecode, BufferOrRowTableNotAllocatedGivesFour) {
    // A header for 1000000 x 1000000 RGBA (libpng's own size limit): a 4 TB buffer asked for.
    PngPicture p = PatternPicture(1, 1, PNG_COLOR_TYPE_RGBA, 8);
    std::vector<unsigned char> bytes = EncodePicture(p);
    PatchHeader(&bytes, 16, {0x00, 0x0f, 0x42, 0x40, 0x00, 0x0f, 0x42, 0x40});
    AddTestResource(kPictureId, bytes);
    Decoded d = DecodeWithRefusal(1);
    EXPECT_EQ(d.status, 4);
    EXPECT_EQ(d.width, 1000000u);
    EXPECT_EQ(d.pixels, nullptr);
    EXPECT_EQ(RefusingAlloc::sizes, std::vector<size_t>{size_t(4) * 1000000 * 1000000});

    // The row table refused: the pixel buffer is released (the leak checkers see it).
    AddTestResource(kPictureId, EncodePicture(PatternPicture(5, 3, PNG_COLOR_TYPE_RGB, 8)));
    d = DecodeWithRefusal(2);
    EXPECT_EQ(d.status, 4);
    EXPECT_EQ(d.width, 5u);
    EXPECT_EQ(d.pixels, nullptr);
    EXPECT_EQ(RefusingAlloc::sizes, (std::vector<size_t>{15 * 3, 3 * sizeof(void*)}));
}

TEST_F(PngDecode, TestResourcesTakePrecedenceAndCanBeCleared) {
    AddTestResource(kPictureId, {1, 2, 3});
    AddTestResource(kPictureId, {4, 5});
    ResourceBytes bytes = LookupImageResource(kPictureId);
    ASSERT_EQ(bytes.size, 2u);
    EXPECT_EQ(static_cast<const unsigned char*>(bytes.data)[0], 4);
    ClearTestResources();
    EXPECT_EQ(LookupImageResource(kPictureId).size, 0u);
    EXPECT_EQ(LookupImageResource(kPictureId).data, nullptr);
}

TEST_F(PngDecode, ResourceStreamHoldsACopyForReadingAndWriting) {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < 70000; i++) {
        bytes.push_back(uint8_t(i * 31 + (i >> 8)));
    }
    bytes[0] = '\r';
    bytes[1] = '\n';
    bytes[2] = 0x1a;
    AddTestResource(kPictureId, bytes);
    FILE* stream = OpenResourceStream(kPictureId);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(ftell(stream), 0);
    std::vector<unsigned char> read(bytes.size() + 10);
    EXPECT_EQ(fread(read.data(), 1, read.size(), stream), bytes.size());
    read.resize(bytes.size());
    EXPECT_EQ(read, bytes);
    EXPECT_EQ(fwrite("tail", 1, 4, stream), 4u);
    EXPECT_EQ(fseek(stream, long(bytes.size()), SEEK_SET), 0);
    char tail[4] = {};
    EXPECT_EQ(fread(tail, 1, 4, stream), 4u);
    EXPECT_EQ(std::string(tail, 4), "tail");
    EXPECT_EQ(OpenDescriptors(), descriptors + 1);
    fclose(stream);
    // Every stream is a file of its own.
    FILE* first = OpenResourceStream(kPictureId);
    FILE* second = OpenResourceStream(kPictureId);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    fputc('X', first);
    fflush(first);
    EXPECT_EQ(fgetc(second), '\r');
    fclose(first);
    fclose(second);
}

TEST_F(PngDecode, NoStreamForMissingOrEmptyResources) {
    AddTestResource(kPictureId + 1, {});
    EXPECT_EQ(OpenResourceStream(kPictureId), nullptr);
    EXPECT_EQ(OpenResourceStream(kPictureId + 1), nullptr);
    AddTestResource(kPictureId + 2, {'x'});
    FILE* stream = OpenResourceStream(kPictureId + 2);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(fgetc(stream), 'x');
    EXPECT_EQ(fgetc(stream), EOF);
    fclose(stream);
}

// The build's own content: every picture decodes as 8-bit RGBA, the music does not.
TEST_F(PngDecode, EmbeddedContentDecodesOrNot) {
    for (const EmbeddedResource* r = embeddedResources; r->id != -1; r++) {
        SCOPED_TRACE(r->id);
        bool png = r->size > 8 && memcmp(r->data, "\x89PNG", 4) == 0;
        Decoded d = Decode(r->id);
        EXPECT_EQ(d.status, png ? 1 : 0);
        if (png) {
            EXPECT_EQ(d.channels, 4);
            free(d.pixels);
        } else {
            FILE* stream = OpenResourceStream(uint16_t(r->id));
            ASSERT_NE(stream, nullptr);
            char magic[4] = {};
            EXPECT_EQ(fread(magic, 1, 4, stream), 4u);
            EXPECT_EQ(memcmp(magic, "OggS", 4), 0);
            fclose(stream);
        }
    }
}

} // namespace
