#include "tools/content/composite.h"

#include "tools/content/canvas.h"
#include "tools/content/frame_tables.h"

#include <dirent.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

std::string ResourceFile(const std::string& dir, int id) {
    DIR* d = opendir(dir.c_str());
    if (!d)
        return "";
    std::string found;
    const std::string prefix = std::to_string(id);
    while (dirent* e = readdir(d)) {
        const std::string n = e->d_name;
        if (n.compare(0, prefix.size(), prefix) == 0 && n.size() > prefix.size() &&
            (n[prefix.size()] == '_' || n[prefix.size()] == '.') && n.size() > 4 &&
            n.compare(n.size() - 4, 4, ".png") == 0)
            found = dir + "/" + n;
    }
    closedir(d);
    return found;
}

void DrawRegionAt(cairo_t* cr, cairo_surface_t* picture, double x, double y, double angle,
                  double pivotX, double pivotY, int left, int top, int width, int height) {
    cairo_save(cr);
    cairo_translate(cr, x, 768 - y); // virtual screen has y up
    cairo_rotate(cr, angle * M_PI / 180);
    cairo_set_source_surface(cr, picture, -pivotX - left, -pivotY - top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_rectangle(cr, -pivotX, -pivotY, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

// Overlay drawn with source factor one and vertex alpha a: overlay + (1 - a * A) * below.
void BlendOverlay(cairo_surface_t* target, cairo_surface_t* overlay, double a) {
    cairo_surface_flush(target);
    cairo_surface_flush(overlay);
    uint8_t* dst = cairo_image_surface_get_data(target);
    const uint8_t* src = cairo_image_surface_get_data(overlay);
    const int stride = cairo_image_surface_get_stride(target);
    const int srcStride = cairo_image_surface_get_stride(overlay);
    for (int y = 0; y < 768; ++y) {
        uint32_t* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * stride);
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src + size_t(y) * srcStride);
        for (int x = 0; x < 1024; ++x) {
            const double keep = 1 - a * (s[x] >> 24) / 255.0;
            uint32_t out = 0xff000000u;
            for (int shift = 0; shift <= 16; shift += 8) {
                const double v = ((s[x] >> shift) & 255) + keep * ((d[x] >> shift) & 255);
                out |= uint32_t(std::min(255.0, v + 0.5)) << shift;
            }
            d[x] = out;
        }
    }
    cairo_surface_mark_dirty(target);
}

} // namespace

cairo_surface_t* ComposeScene(const std::string& resources, const SceneMoment& m) {
    const int ids[] = {114, 116, 120, 121, 122, 123, 124, 125, 126, 127, 128};
    std::vector<cairo_surface_t*> pics(129, nullptr);
    bool ok = true;
    for (int id : ids) {
        const std::string f = ResourceFile(resources, id);
        // Sprite sheets hold premultiplied colour; whole pictures are blended by alpha.
        const bool sheet = id >= 121 && id <= 125;
        pics[id] = f.empty() ? nullptr : ReadPng(f, sheet);
        ok = ok && pics[id];
    }
    cairo_surface_t* out = nullptr;
    if (ok) {
        out = NewSurface(1024, 768);
        cairo_t* cr = cairo_create(out);
        cairo_set_source_surface(cr, pics[120], 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        BlendOverlay(out, pics[126], 1 - 0.2 * m.pulse);
        cr = cairo_create(out);
        const SpriteSheetSpec& markers = SheetById(125);
        for (int i = 0; i < 60; ++i) {
            const float a = 6.0f * i, r = a * 3.14159f / 180;
            const float x = std::sin(r) * 320 + 514, y = std::cos(r) * 320 + 386;
            const SheetFrame& f = markers.frames[i <= m.litUpTo ? 10 : 0];
            DrawRegionAt(cr, pics[125], x, y, a, f.pivotX, f.pivotY, f.left, f.top, f.width,
                         f.height);
        }
        const double pos[4][2] = {{85, 670}, {71, 157}, {919, 158}, {908, 660}};
        for (int i = 0; i < 4; ++i) {
            const SheetFrame& f = SheetById(121 + i).frames[m.figureFrames[i] - 1];
            DrawRegionAt(cr, pics[121 + i], pos[i][0], pos[i][1], 0, f.pivotX, f.pivotY, f.left,
                         f.top, f.width, f.height);
        }
        const float second = m.seconds / 60.0f * 360;
        const float minute = (second / 360 + m.minutes) / 60 * 360;
        const float hour = (m.hours + minute / 360) / 12 * 360;
        DrawRegionAt(cr, pics[127], 502, 380, hour, 42, 228, 0, 0, 84, 218);
        DrawRegionAt(cr, pics[128], 502, 380, minute, 19, 318, 0, 0, 38, 336);
        DrawRegionAt(cr, pics[114], 512, 390, hour, 42, 228, 0, 0, 84, 218);
        DrawRegionAt(cr, pics[116], 512, 390, minute, 19, 318, 0, 0, 38, 336);
        cairo_destroy(cr);
    }
    for (cairo_surface_t* p : pics)
        if (p)
            cairo_surface_destroy(p);
    return out;
}
