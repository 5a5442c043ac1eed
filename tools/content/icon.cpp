#include "tools/content/icon.h"

#include "tools/content/background.h"
#include "tools/content/canvas.h"
#include "tools/content/pictures.h"
#include "tools/content/scene_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The hands as the scene draws them: pivots in picture pixels, the shadows offset.
constexpr double kHourPivotX = 42, kHourPivotY = 228;
constexpr double kMinutePivotX = 19, kMinutePivotY = 318;
constexpr double kShadowDx = -10, kShadowDy = 10;
// Ten past ten, the way clocks are shown: both hands clear of each other and of the hub.
constexpr double kHourDegrees = 10 * 30 + 8.5 * 0.5, kMinuteDegrees = 8.5 * 6;
// The face and its bezel, a little of the carved surround round it.
constexpr double kFaceRadius = layout::kBezelOuter + 6;
constexpr int kFullSizeIcon = 256; // stored as 0 in an icon directory entry

void DrawHand(cairo_t* cr, cairo_surface_t* hand, double degrees, double px, double py, double dx,
              double dy) {
    cairo_save(cr);
    cairo_translate(cr, layout::kDialX + dx, layout::kDialY + dy);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_set_source_surface(cr, hand, -px, -py);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The face at full size: a disc of the clock picture with the hands and their shadows.
cairo_surface_t* PaintFace() {
    const int side = int(std::ceil(2 * kFaceRadius));
    cairo_surface_t* scene = PaintClockScene(BackgroundLight());
    cairo_surface_t* hour = PaintHourHand();
    cairo_surface_t* minute = PaintMinuteHand();
    cairo_surface_t* hourShadow = ShadowOf(hour);
    cairo_surface_t* minuteShadow = ShadowOf(minute);

    cairo_surface_t* face = NewSurface(side, side);
    cairo_t* cr = cairo_create(face);
    cairo_arc(cr, side / 2.0, side / 2.0, kFaceRadius, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_translate(cr, side / 2.0 - layout::kDialX, side / 2.0 - layout::kDialY);
    cairo_set_source_surface(cr, scene, 0, 0);
    cairo_paint(cr);
    DrawHand(cr, hourShadow, kHourDegrees, kHourPivotX, kHourPivotY, kShadowDx, kShadowDy);
    DrawHand(cr, minuteShadow, kMinuteDegrees, kMinutePivotX, kMinutePivotY, kShadowDx, kShadowDy);
    DrawHand(cr, hour, kHourDegrees, kHourPivotX, kHourPivotY, 0, 0);
    DrawHand(cr, minute, kMinuteDegrees, kMinutePivotX, kMinutePivotY, 0, 0);
    cairo_destroy(cr);
    for (cairo_surface_t* s : {scene, hour, minute, hourShadow, minuteShadow})
        cairo_surface_destroy(s);
    return face;
}

cairo_surface_t* Resized(cairo_surface_t* from, int side) {
    const int w = cairo_image_surface_get_width(from);
    cairo_surface_t* to = NewSurface(side, side);
    cairo_t* cr = cairo_create(to);
    cairo_scale(cr, double(side) / w, double(side) / w);
    cairo_set_source_surface(cr, from, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    return to;
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

// A 32-bit bottom-up DIB of twice the height (colour, then the 1-bit mask), colour not
// premultiplied, the mask set where the picture is mostly transparent.
std::vector<uint8_t> DibOf(cairo_surface_t* s) {
    constexpr uint32_t kHeaderBytes = 40, kBitsPerPixel = 32;
    constexpr uint32_t kMaskThreshold = 128;
    cairo_surface_flush(s);
    const int side = cairo_image_surface_get_width(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    const int maskStride = ((side + 31) / 32) * 4;
    std::vector<uint8_t> out;
    Put32(out, kHeaderBytes);
    Put32(out, side);
    Put32(out, 2 * side);
    Put16(out, 1);
    Put16(out, kBitsPerPixel);
    Put32(out, 0); // uncompressed
    Put32(out, side * side * 4 + maskStride * side);
    for (int i = 0; i < 4; ++i)
        Put32(out, 0); // resolution and palette: unused
    std::vector<uint8_t> mask(size_t(maskStride) * side, 0);
    for (int y = side - 1; y >= 0; --y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        const int maskRow = side - 1 - y;
        for (int x = 0; x < side; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            if (a != 0 && a != 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            out.insert(out.end(), {uint8_t(b), uint8_t(g), uint8_t(r), uint8_t(a)});
            if (a < kMaskThreshold)
                mask[size_t(maskRow) * maskStride + x / 8] |= uint8_t(0x80 >> (x % 8));
        }
    }
    out.insert(out.end(), mask.begin(), mask.end());
    return out;
}

} // namespace

const std::vector<int>& IconSizes() {
    static const std::vector<int> sizes = {16, 24, 32, 48, kFullSizeIcon};
    return sizes;
}

cairo_surface_t* PaintIcon(int size) {
    // Halving steps down to twice the size, so that every source pixel counts.
    cairo_surface_t* s = PaintFace();
    while (cairo_image_surface_get_width(s) / 2 >= 2 * size) {
        cairo_surface_t* half = Resized(s, cairo_image_surface_get_width(s) / 2);
        cairo_surface_destroy(s);
        s = half;
    }
    cairo_surface_t* icon = Resized(s, size);
    cairo_surface_destroy(s);
    return icon;
}

bool WriteIco(const std::vector<cairo_surface_t*>& pictures, const std::string& path) {
    constexpr uint32_t kDirectoryBytes = 6, kEntryBytes = 16, kIconType = 1;
    std::vector<std::vector<uint8_t>> images;
    for (cairo_surface_t* s : pictures) {
        std::vector<uint8_t> bytes;
        if (cairo_image_surface_get_width(s) >= kFullSizeIcon) {
            if (!EncodePng(s, false, &bytes))
                return false;
        } else {
            bytes = DibOf(s);
        }
        images.push_back(std::move(bytes));
    }
    std::vector<uint8_t> out;
    Put16(out, 0);
    Put16(out, kIconType);
    Put16(out, uint32_t(images.size()));
    uint32_t offset = kDirectoryBytes + kEntryBytes * uint32_t(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int side = cairo_image_surface_get_width(pictures[i]);
        const uint8_t stored = side >= kFullSizeIcon ? 0 : uint8_t(side);
        out.insert(out.end(), {stored, stored, 0, 0}); // no palette, reserved
        Put16(out, 1);                                 // planes
        Put16(out, 32);                                // bits per pixel
        Put32(out, uint32_t(images[i].size()));
        Put32(out, offset);
        offset += uint32_t(images[i].size());
    }
    for (const auto& image : images)
        out.insert(out.end(), image.begin(), image.end());
    return WriteBytes(out, path);
}
