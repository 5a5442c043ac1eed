// The content in resources/: picture formats and sizes, sprite-sheet layout, sounds.
#include "tests/content/content_frames.h"
#include "tools/content/sound_measure.h"

#include "scene/scene_tables.h"

#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <dirent.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string ResourceDir() {
    const char* src = std::getenv("FW_SOURCE_DIR");
    return std::string(src ? src : ".") + "/resources";
}

// resources/<id>_<name>.<ext> (or <id>.<ext>); "" when there is none.
std::string FindResource(int id, const std::string& ext) {
    std::string found;
    DIR* d = opendir(ResourceDir().c_str());
    if (!d)
        return found;
    const std::string prefix = std::to_string(id);
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n.size() > prefix.size() + ext.size() && n.compare(0, prefix.size(), prefix) == 0 &&
            (n[prefix.size()] == '_' || n[prefix.size()] == '.') &&
            n.compare(n.size() - ext.size(), ext.size(), ext) == 0)
            found = ResourceDir() + "/" + n;
    }
    closedir(d);
    return found;
}

struct Picture {
    uint32_t width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    std::vector<uint8_t> rgba; // only for 8-bit RGBA files
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

bool ReadPicture(const std::string& path, Picture* p) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_get_IHDR(png, info, &p->width, &p->height, &p->bitDepth, &p->colorType, &p->interlace,
                 nullptr, nullptr);
    if (p->bitDepth == 8 && p->colorType == PNG_COLOR_TYPE_RGBA &&
        p->interlace == PNG_INTERLACE_NONE) {
        p->rgba.resize(size_t(p->width) * p->height * 4);
        std::vector<png_bytep> rows(p->height);
        for (uint32_t y = 0; y < p->height; ++y)
            rows[y] = &p->rgba[size_t(y) * p->width * 4];
        png_read_image(png, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

struct PictureSize {
    int id, width, height;
};
const PictureSize kPictures[] = {{4, 26, 226},     {114, 84, 218},  {116, 38, 336},
                                 {120, 1024, 768}, {121, 938, 898}, {122, 1018, 514},
                                 {123, 1017, 906}, {124, 764, 507}, {125, 104, 115},
                                 {126, 1024, 768}, {127, 84, 218},  {128, 38, 336}};

Picture Load(int id) {
    Picture p;
    const std::string path = FindResource(id, ".png");
    EXPECT_FALSE(path.empty()) << "no picture for resource " << id;
    if (!path.empty()) {
        EXPECT_TRUE(ReadPicture(path, &p)) << path;
    }
    return p;
}

TEST(ContentPictures, EveryPictureIsEightBitRgbaAtItsSize) {
    for (const PictureSize& s : kPictures) {
        const Picture p = Load(s.id);
        EXPECT_EQ(p.width, uint32_t(s.width)) << s.id;
        EXPECT_EQ(p.height, uint32_t(s.height)) << s.id;
        EXPECT_EQ(p.bitDepth, 8) << s.id;
        EXPECT_EQ(p.colorType, PNG_COLOR_TYPE_RGBA) << s.id;
        EXPECT_EQ(p.interlace, PNG_INTERLACE_NONE) << s.id;
    }
}

TEST(ContentPictures, BackgroundsAreOpaque) {
    for (int id : {120, 126}) {
        const Picture p = Load(id);
        ASSERT_FALSE(p.rgba.empty()) << id;
        size_t seeThrough = 0;
        for (size_t i = 3; i < p.rgba.size(); i += 4)
            seeThrough += p.rgba[i] != 255;
        EXPECT_EQ(seeThrough, 0u) << id;
    }
}

TEST(ContentPictures, OverlayIsTheSameSceneInOtherLight) {
    const Picture bg = Load(120), ov = Load(126);
    ASSERT_EQ(bg.rgba.size(), ov.rgba.size());
    double diff = 0, lumBg = 0, lumOv = 0;
    for (size_t i = 0; i < bg.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) {
            diff += std::fabs(double(bg.rgba[i + c]) - ov.rgba[i + c]);
            lumBg += bg.rgba[i + c];
            lumOv += ov.rgba[i + c];
        }
    const double n = bg.rgba.size() / 4 * 3.0;
    // Close enough that the pulse reads as light, not a change of picture; a little brighter.
    EXPECT_LT(diff / n, 12.0);
    EXPECT_GT(diff / n, 0.5);
    EXPECT_GT(lumOv, lumBg);
}

TEST(ContentPictures, HandsLieOnTheAxisThroughTheirPivots) {
    // Hands and shadows turn about pivot x 42 (hour) and 19 (minute): their weight must sit
    // on that column, or they would wobble as they turn.
    const std::pair<int, int> hands[] = {{114, 42}, {127, 42}, {116, 19}, {128, 19}};
    for (const auto& [id, axis] : hands) {
        const Picture p = Load(id);
        ASSERT_FALSE(p.rgba.empty()) << id;
        double sum = 0, weight = 0;
        for (uint32_t y = 0; y < p.height; ++y)
            for (uint32_t x = 0; x < p.width; ++x) {
                sum += (x + 0.5) * p.At(x, y)[3];
                weight += p.At(x, y)[3];
            }
        ASSERT_GT(weight, 0) << id;
        EXPECT_NEAR(sum / weight, axis, 1.0) << id;
        // The tip reaches the top rows; the corners stay clear.
        int topAlpha = 0;
        for (uint32_t x = 0; x < p.width; ++x)
            topAlpha = std::max<int>(topAlpha, p.At(x, 3)[3]);
        EXPECT_GT(topAlpha, 20) << id;
        EXPECT_EQ(p.At(0, 0)[3], 0) << id;
    }
}

// The frame numbers of a timeline row.
std::vector<int> FrameNumbers(const char* list) {
    std::vector<int> out;
    for (const char* c = list; *c != '\0';) {
        char* end = nullptr;
        out.push_back(int(std::strtol(c, &end, 10)));
        c = *end == ',' ? end + 1 : end;
    }
    return out;
}

struct Timeline {
    int steps = 0;
    double seconds = 0;
    int lastFrame = 0;
};

Timeline Sum(const TimelineRow* rows, int count) {
    Timeline t;
    for (int r = 0; r < count; ++r) {
        std::vector<int> frames = FrameNumbers(rows[r].frameList);
        t.steps += int(frames.size());
        t.seconds += double(rows[r].secondsPerStep) * double(frames.size());
        t.lastFrame = frames.back();
    }
    return t;
}

TEST(ContentSheets, SceneTablesAgreeWithTheSheetsAndTimelines) {
    const FrameRect* sceneFrames[5] = {figureTables[0].frames, figureTables[1].frames,
                                       figureTables[2].frames, figureTables[3].frames,
                                       markerFrames};
    const int sceneCounts[5] = {figureTables[0].frameCount, figureTables[1].frameCount,
                                figureTables[2].frameCount, figureTables[3].frameCount,
                                MarkerFrameCount};
    for (int k = 0; k < 5; ++k) {
        const SheetLayout& s = kSheets[k];
        EXPECT_EQ(k < 4 ? figureTables[k].resourceId : MarkerResource, s.id);
        ASSERT_EQ(sceneCounts[k], s.frameCount) << s.id;
        for (int i = 0; i < s.frameCount; ++i) {
            const FrameRect& f = sceneFrames[k][i];
            const int* want = s.frames[i];
            EXPECT_EQ((std::vector<float>{f.left, f.top, f.width, f.height, f.pivotX, f.pivotY}),
                      (std::vector<float>{float(want[0]), float(want[1]), float(want[2]),
                                          float(want[3]), float(want[4]), float(want[5])}))
                << s.id << " frame " << i + 1;
        }
    }
    // Steps, length in seconds and the frame a play ends on.
    const Timeline want[6] = {{126, 8.496, 1}, {67, 3.35, 25}, {53, 2.882, 21},
                              {49, 3.016, 1},  {10, 0.4, 11},  {11, 0.44, 1}};
    Timeline got[6];
    for (int q = 0; q < 4; ++q) {
        got[q] = Sum(figureTables[q].timeline, figureTables[q].timelineCount);
    }
    got[4] = Sum(&markerLightUp, 1);
    got[5] = Sum(&markerGoDark, 1);
    for (int t = 0; t < 6; ++t) {
        EXPECT_EQ(got[t].steps, want[t].steps) << "timeline " << t;
        EXPECT_NEAR(got[t].seconds, want[t].seconds, 1e-5) << "timeline " << t;
        EXPECT_EQ(got[t].lastFrame, want[t].lastFrame) << "timeline " << t;
    }
}

TEST(ContentSheets, FramesLieInsideTheirPictureWithoutOverlap) {
    for (const SheetLayout& s : kSheets) {
        for (int i = 0; i < s.frameCount; ++i) {
            const int* f = s.frames[i];
            EXPECT_GE(f[0], 0);
            EXPECT_GE(f[1], 0);
            EXPECT_LE(f[0] + f[2], s.width) << s.id << " frame " << i + 1;
            EXPECT_LE(f[1] + f[3], s.height) << s.id << " frame " << i + 1;
            EXPECT_TRUE(f[4] >= 0 && f[4] < f[2] && f[5] >= 0 && f[5] < f[3]);
            for (int j = 0; j < i; ++j) {
                const int* g = s.frames[j];
                const bool apart = f[0] + f[2] <= g[0] || g[0] + g[2] <= f[0] ||
                                   f[1] + f[3] <= g[1] || g[1] + g[3] <= f[1];
                EXPECT_TRUE(apart) << s.id << " frames " << j + 1 << " and " << i + 1;
            }
        }
    }
}

TEST(ContentSheets, EveryFrameHoldsADrawingAndNothingLiesOutside) {
    for (const SheetLayout& s : kSheets) {
        const Picture p = Load(s.id);
        ASSERT_EQ(p.rgba.size(), size_t(s.width) * s.height * 4) << s.id;
        std::vector<uint8_t> inFrame(size_t(s.width) * s.height, 0);
        for (int i = 0; i < s.frameCount; ++i) {
            const int* f = s.frames[i];
            size_t covered = 0, edge = 0;
            for (int y = f[1]; y < f[1] + f[3]; ++y)
                for (int x = f[0]; x < f[0] + f[2]; ++x) {
                    inFrame[size_t(y) * s.width + x] = 1;
                    covered += p.At(x, y)[3] > 128;
                    const bool border =
                        x == f[0] || y == f[1] || x == f[0] + f[2] - 1 || y == f[1] + f[3] - 1;
                    edge += border && p.At(x, y)[3] != 0;
                }
            // A real drawing, not a speck; and a clear rim so that filtering at a frame's
            // edge never pulls in its neighbour.
            EXPECT_GT(covered, size_t(f[2]) * f[3] / 10) << s.id << " frame " << i + 1;
            EXPECT_EQ(edge, 0u) << s.id << " frame " << i + 1;
        }
        size_t stray = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x) {
                const uint8_t* px = p.At(x, y);
                if (!inFrame[size_t(y) * s.width + x])
                    stray += (px[0] | px[1] | px[2] | px[3]) != 0;
            }
        EXPECT_EQ(stray, 0u) << s.id << ": pixels outside every frame";
    }
}

TEST(ContentSheets, FiguresAreStoredPremultiplied) {
    // Figures are blended with source factor one: colour above alpha would shine through
    // as a bright fringe.
    for (int id : {121, 122, 123, 124}) {
        const Picture p = Load(id);
        size_t bright = 0;
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                bright += p.rgba[i + c] > p.rgba[i + 3];
        EXPECT_EQ(bright, 0u) << id;
    }
}

TEST(ContentSheets, MarkersBrightenFromDarkToLit) {
    const SheetLayout& s = kSheets[4];
    const Picture p = Load(125);
    ASSERT_FALSE(p.rgba.empty());
    double previous = -1;
    for (int i = 0; i < s.frameCount; ++i) {
        const int* f = s.frames[i];
        // The stone at the pivot.
        double red = 0;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx)
                red += p.At(f[0] + f[4] + dx, f[1] + f[5] + dy)[0];
        EXPECT_GT(red, previous) << "frame " << i + 1;
        previous = red;
    }
}

// Lightness (CIE L*, scaled to 0..1) of an opaque pixel: even steps as the eye sees them,
// so that shading on black cloth counts as much as on white gloves.
double Luma(const uint8_t* px) {
    auto linear = [](uint8_t v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(px[0]) + 0.7152 * linear(px[1]) + 0.0722 * linear(px[2]);
    const double f = y > 216.0 / 24389 ? std::cbrt(y) : (24389.0 / 27 * y + 16) / 116;
    return (116 * f - 16) / 100;
}

// Light and shade inside the painted parts of one frame: parts are regions of opaque pixels
// joined where neighbours change colour gently (outlines and edges between paints part them).
struct PartShading {
    double spread = 0; // luminance standard deviation inside a part, averaged by area
    double side = 0;   // lit half minus far half of each part, split across the light
};

PartShading ShadingOfParts(const Picture& p, const int* f) {
    const int w = f[2], h = f[3];
    std::vector<int> part(size_t(w) * h, -1);
    auto at = [&](int x, int y) { return p.At(f[0] + x, f[1] + y); };
    auto close = [&](const uint8_t* a, const uint8_t* b) {
        for (int c = 0; c < 3; ++c)
            if (std::abs(int(a[c]) - int(b[c])) > 14)
                return false;
        return true;
    };
    PartShading result;
    double area = 0;
    std::vector<std::pair<int, int>> stack, members;
    for (int y0 = 0; y0 < h; ++y0)
        for (int x0 = 0; x0 < w; ++x0) {
            if (part[size_t(y0) * w + x0] >= 0 || at(x0, y0)[3] != 255)
                continue;
            members.clear();
            stack.assign(1, {x0, y0});
            part[size_t(y0) * w + x0] = 1;
            while (!stack.empty()) {
                const auto [x, y] = stack.back();
                stack.pop_back();
                members.push_back({x, y});
                const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
                for (int d = 0; d < 4; ++d) {
                    const int nx = x + dx[d], ny = y + dy[d];
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h || part[size_t(ny) * w + nx] >= 0)
                        continue;
                    if (at(nx, ny)[3] != 255 || !close(at(x, y), at(nx, ny)))
                        continue;
                    part[size_t(ny) * w + nx] = 1;
                    stack.push_back({nx, ny});
                }
            }
            if (members.size() < 40)
                continue;
            double n = 0, sum = 0, sumSq = 0, sx = 0, sy = 0;
            for (const auto& [x, y] : members) {
                const double l = Luma(at(x, y));
                n += 1;
                sum += l;
                sumSq += l * l;
                sx += x;
                sy += y;
            }
            const double mean = sum / n, cx = sx / n, cy = sy / n;
            double lit = 0, litN = 0, dark = 0, darkN = 0;
            for (const auto& [x, y] : members) {
                const bool towards = (x - cx) + (y - cy) < 0;
                (towards ? lit : dark) += Luma(at(x, y));
                (towards ? litN : darkN) += 1;
            }
            result.spread += n * std::sqrt(std::max(0.0, sumSq / n - mean * mean));
            if (litN > 0 && darkN > 0)
                result.side += n * (lit / litN - dark / darkN);
            area += n;
        }
    if (area > 0) {
        result.spread /= area;
        result.side /= area;
    }
    return result;
}

TEST(ContentSheets, FiguresAreLitFromTheUpperLeft) {
    // Each painted part shades from light to dark, its half towards the lamp the brighter.
    for (int k = 0; k < 4; ++k) {
        const SheetLayout& s = kSheets[k];
        const Picture p = Load(s.id);
        ASSERT_FALSE(p.rgba.empty()) << s.id;
        double spread = 0, side = 0;
        for (int i = 0; i < s.frameCount; ++i) {
            const PartShading shading = ShadingOfParts(p, s.frames[i]);
            spread += shading.spread / s.frameCount;
            side += shading.side / s.frameCount;
        }
        std::printf("figure %d: luminance spread inside its parts %.4f, lit half minus far "
                    "half %.4f\n",
                    s.id, spread, side);
        // Flat paint with outlines measured at most 0.06 and 0.08.
        EXPECT_GT(spread, 0.075) << s.id;
        EXPECT_GT(side, 0.08) << s.id;
    }
}

TEST(ContentSheets, FiguresStandOnAContactShadow) {
    // Where a figure's feet reach the floor of its frame, the row under its soles holds a
    // soft dark shadow wider than the feet.
    for (int k = 0; k < 4; ++k) {
        const SheetLayout& s = kSheets[k];
        const Picture p = Load(s.id);
        ASSERT_FALSE(p.rgba.empty()) << s.id;
        int standing = 0;
        for (int i = 0; i < s.frameCount; ++i) {
            const int* f = s.frames[i];
            int lowest = -1;
            for (int y = f[1]; y < f[1] + f[3]; ++y)
                for (int x = f[0]; x < f[0] + f[2]; ++x)
                    if (p.At(x, y)[3] == 255)
                        lowest = y;
            if (lowest < f[1] + f[3] - 8 || lowest + 1 > f[1] + f[3] - 2)
                continue;
            ++standing;
            int feet = 0, shadow = 0;
            for (int x = f[0]; x < f[0] + f[2]; ++x) {
                feet += p.At(x, lowest)[3] == 255;
                const uint8_t* px = p.At(x, lowest + 1);
                shadow += px[3] >= 24 && px[0] < px[3] / 3;
            }
            EXPECT_GT(shadow, feet) << s.id << " frame " << i + 1;
        }
        EXPECT_GT(standing, 0) << s.id;
    }
}

struct SoundFacts {
    int channels = 0;
    long rate = 0, nominal = 0;
    int64_t frames = 0;
    int shortBlock = 0, longBlock = 0;
    float peak = 0;
    std::vector<float> left, right;
};

SoundFacts ReadSound(int id, bool decode) {
    SoundFacts facts;
    const std::string path = FindResource(id, ".ogg");
    EXPECT_FALSE(path.empty()) << "no sound for resource " << id;
    OggVorbis_File vf;
    if (path.empty() || ov_fopen(path.c_str(), &vf) != 0) {
        ADD_FAILURE() << "cannot open " << path;
        return facts;
    }
    vorbis_info* vi = ov_info(&vf, -1);
    facts.channels = vi->channels;
    facts.rate = vi->rate;
    facts.nominal = vi->bitrate_nominal;
    facts.shortBlock = vorbis_info_blocksize(vi, 0);
    facts.longBlock = vorbis_info_blocksize(vi, 1);
    facts.frames = ov_pcm_total(&vf, -1);
    if (decode) {
        float** pcm;
        int section;
        long n;
        while ((n = ov_read_float(&vf, &pcm, 4096, &section)) > 0)
            for (int c = 0; c < vi->channels; ++c)
                for (long i = 0; i < n; ++i) {
                    facts.peak = std::max(facts.peak, std::fabs(pcm[c][i]));
                    (c == 0 ? facts.left : facts.right).push_back(pcm[c][i]);
                }
    }
    ov_clear(&vf);
    return facts;
}

TEST(ContentSounds, MusicIsStereoVorbisOfThreeToFourMinutesBelowFullScale) {
    const SoundFacts m = ReadSound(130, true);
    EXPECT_EQ(m.channels, 2);
    EXPECT_EQ(m.rate, 44100);
    EXPECT_NEAR(m.nominal, 192000, 8000);
    EXPECT_EQ(m.shortBlock, 256);
    EXPECT_EQ(m.longBlock, 2048);
    EXPECT_GE(m.frames, 180 * 44100);
    EXPECT_LE(m.frames, 240 * 44100);
    // Peaks below -1 dBFS after decoding: no clipping anywhere.
    EXPECT_LT(m.peak, std::pow(10.0f, -1.0f / 20));
    EXPECT_GT(m.peak, 0.3f);
}

TEST(ContentSounds, ChimesAreTwoPointZeroFourSecondsOfStereo) {
    for (int id : {132, 133}) {
        const SoundFacts c = ReadSound(id, true);
        EXPECT_EQ(c.channels, 2) << id;
        EXPECT_EQ(c.rate, 44100) << id;
        EXPECT_EQ(c.frames, 89964) << id;
        EXPECT_LT(c.peak, 0.95f) << id;
        EXPECT_GT(c.peak, 0.1f) << id;
    }
}

// The comb's voice: bright and inharmonic above 4 kHz with no band cut off at 8 kHz, at the
// common loudness, peaks below -1 dBFS, and (the music) silent at both ends of its loop.
TEST(ContentSounds, EverySoundIsABrightMusicBoxAtTheCommonLoudness) {
    for (int id : {130, 132, 133}) {
        const SoundFacts m = ReadSound(id, true);
        ASSERT_EQ(m.left.size(), m.right.size()) << id;
        ASSERT_FALSE(m.left.empty()) << id;
        const double lufs = IntegratedLoudness(m.left, m.right, int(m.rate));
        const double peak = PeakDbfs(m.left, m.right);
        const double above4 = EnergyShareAbove(m.left, m.right, int(m.rate), 4000);
        const double band4to8 = EnergyShareBetween(m.left, m.right, int(m.rate), 4000, 8000);
        const double band8to16 = EnergyShareBetween(m.left, m.right, int(m.rate), 8000, 16000);
        std::printf("sound %d: %.1f LUFS, peak %.2f dBFS, above 4 kHz %.3f %%, 4-8 kHz %.3f %%, "
                    "8-16 kHz %.3f %%\n",
                    id, lufs, peak, 100 * above4, 100 * band4to8, 100 * band8to16);
        EXPECT_NEAR(lufs, -16.0, 1.0) << id;
        EXPECT_LE(peak, -1.0) << id;
        EXPECT_GT(above4, 0.04) << id;
        // No wall at 8 kHz: the octave above is there too, and in the music it holds a fair
        // part of the octave below.
        EXPECT_GT(band8to16, 0.005) << id;
        if (id == 130) {
            EXPECT_GT(band8to16, 0.15 * band4to8);
        }
        if (id == 130) {
            for (size_t i : {size_t(0), m.left.size() - 1}) {
                EXPECT_LT(std::fabs(m.left[i]), 1e-3f);
                EXPECT_LT(std::fabs(m.right[i]), 1e-3f);
            }
        }
    }
}

} // namespace
