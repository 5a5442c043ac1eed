// Writes every picture and sound of the saver into the folder given on the command line:
//   fernwick-content resources/ [--pictures-only | --sounds-only] [--icon-png PATH]
// With --icon-png the largest icon picture is also written to PATH (the README shows it).
#include "tools/content/background.h"
#include "tools/content/dial_font.h"
#include "tools/content/figure_light.h"
#include "tools/content/figures.h"
#include "tools/content/frame_tables.h"
#include "tools/content/icon.h"
#include "tools/content/ogg_writer.h"
#include "tools/content/pictures.h"
#include "tools/content/sound_measure.h"
#include "tools/content/sounds.h"
#include "tools/content/sprite_sheet.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool Save(cairo_surface_t* s, const std::string& path, bool premultiplied) {
    const bool ok = WritePng(s, path, premultiplied);
    cairo_surface_destroy(s);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    return ok;
}

bool WritePictures(const std::string& dir) {
    bool ok = true;
    // Whole pictures are blended by their alpha; sprite sheets are stored premultiplied,
    // as the scene draws them with source factor one.
    ok &= Save(PaintPendulum(), dir + "4_pendulum.png", false);
    cairo_surface_t* hour = PaintHourHand();
    cairo_surface_t* minute = PaintMinuteHand();
    ok &= Save(ShadowOf(hour), dir + "127_hour_shadow.png", false);
    ok &= Save(ShadowOf(minute), dir + "128_minute_shadow.png", false);
    ok &= Save(hour, dir + "114_hour_hand.png", false);
    ok &= Save(minute, dir + "116_minute_hand.png", false);
    ok &= Save(PaintClockScene(BackgroundLight()), dir + "120_background.png", false);
    ok &= Save(PaintClockScene(OverlayLight()), dir + "126_overlay.png", false);
    const FramePainter painters[] = {PaintConjurer, PaintScribe, PaintDandy, PaintLady};
    for (int i = 0; i < 4; ++i) {
        const SpriteSheetSpec& sheet = SheetById(121 + i);
        cairo_surface_t* painted = PaintSheet(sheet, painters[i]);
        for (const SheetFrame& f : sheet.frames)
            LightFigureFrame(painted, f);
        ok &= Save(painted, dir + std::to_string(sheet.id) + "_" + sheet.name + ".png", true);
    }
    ok &= Save(PaintMarkerSheet(), dir + "125_markers.png", true);
    return ok;
}

bool WriteIcon(const std::string& dir, const std::string& pngPath) {
    std::vector<cairo_surface_t*> pictures;
    for (int size : IconSizes())
        pictures.push_back(PaintIcon(size));
    bool ok = WriteIco(pictures, dir + "fernwick.ico");
    std::printf("%s %sfernwick.ico\n", ok ? "wrote" : "FAILED", dir.c_str());
    if (!pngPath.empty()) {
        const bool written = WritePng(pictures.back(), pngPath, false);
        std::printf("%s %s\n", written ? "wrote" : "FAILED", pngPath.c_str());
        ok &= written;
    }
    for (cairo_surface_t* s : pictures)
        cairo_surface_destroy(s);
    return ok;
}

bool WriteSounds(const std::string& dir) {
    bool ok = true;
    auto save = [&](const StereoMix& mix, const std::string& name, int serial, const char* title) {
        const bool written = WriteOggVorbis(dir + name, mix, serial, 0.6f, title);
        std::printf("%s %s%s\n", written ? "wrote" : "FAILED", dir.c_str(), name.c_str());
        std::printf("  %.1f LUFS integrated, peak %.2f dBFS, energy above 4 kHz %.2f %%, "
                    "8-16 kHz %.3f %%\n",
                    IntegratedLoudness(mix.left, mix.right, kSampleRate),
                    PeakDbfs(mix.left, mix.right),
                    100 * EnergyShareAbove(mix.left, mix.right, kSampleRate, 4000),
                    100 * EnergyShareBetween(mix.left, mix.right, kSampleRate, 8000, 16000));
        ok &= written;
    };
    save(RenderChime(0), "132_chime_rising.ogg", 0x46570132, "Chime, rising");
    save(RenderChime(1), "133_chime_falling.ogg", 0x46570133, "Chime, falling");
    save(RenderMusic(), "130_music.ogg", 0x46570130, "Clockwork Evening");
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s OUTPUT_DIR [--pictures-only | --sounds-only] [--icon-png PATH]\n",
                     argv[0]);
        return 2;
    }
    std::string dir = argv[1];
    if (dir.back() != '/')
        dir += '/';
    bool pictures = true, sounds = true;
    std::string iconPng;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sounds-only") == 0) {
            pictures = false;
        } else if (std::strcmp(argv[i], "--pictures-only") == 0) {
            sounds = false;
        } else if (std::strcmp(argv[i], "--icon-png") == 0 && i + 1 < argc) {
            iconPng = argv[++i];
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (pictures) {
        std::string error;
        if (!LoadDialFont(&error)) {
            std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
            return 1;
        }
    }
    bool ok = true;
    if (pictures)
        ok &= WritePictures(dir) && WriteIcon(dir, iconPng);
    if (sounds)
        ok &= WriteSounds(dir);
    return ok ? 0 : 1;
}
