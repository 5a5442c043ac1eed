// Pictures for judging the art before the scene runs:
//   fernwick-preview RESOURCES_DIR OUTPUT_DIR
// writes <id>_<name>_sheet.png (each sprite's frames in timeline order on one backdrop,
// pivots aligned and marked) and scene_10-08-30.png / scene_10-08-30_pulse.png.
#include "tools/content/canvas.h"
#include "tools/content/composite.h"
#include "tools/content/frame_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

bool ContactSheet(const std::string& resources, const std::string& out, const SpriteSheetSpec& s) {
    cairo_surface_t* pic = ReadPng(ResourceFile(resources, s.id), true);
    if (!pic)
        return false;
    // Frames in the order the timeline first shows them.
    std::vector<int> order;
    for (int f : TimelineSteps(s))
        if (std::find(order.begin(), order.end(), f) == order.end())
            order.push_back(f);
    int left = 0, right = 0, up = 0, down = 0;
    for (const SheetFrame& f : s.frames) {
        left = std::max(left, f.pivotX);
        right = std::max(right, f.width - f.pivotX);
        up = std::max(up, f.pivotY);
        down = std::max(down, f.height - f.pivotY);
    }
    const int scale = s.id == 125 ? 4 : 2;
    const int cellW = (left + right + 6) * scale, cellH = (up + down + 6) * scale;
    const int columns = std::min<int>(order.size(), s.id == 125 ? 11 : 7);
    const int rows = int(order.size() + columns - 1) / columns;
    cairo_surface_t* sheet = NewSurface(columns * cellW, rows * cellH);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.1, 0.07);
    cairo_paint(cr);
    for (size_t i = 0; i < order.size(); ++i) {
        const SheetFrame& f = s.frames[order[i] - 1];
        const double cx = (i % columns) * cellW, cy = (i / columns) * cellH;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rectangle(cr, 1, 1, cellW - 2, cellH - 2);
        cairo_set_source_rgb(cr, 0.24, 0.16, 0.12);
        cairo_fill(cr);
        cairo_scale(cr, scale, scale);
        const double px = left + 3, py = up + 3;
        // The frame's rectangle, then its picture with the pivot on the common point.
        cairo_rectangle(cr, px - f.pivotX, py - f.pivotY, f.width, f.height);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.06);
        cairo_fill(cr);
        cairo_set_source_surface(cr, pic, px - f.pivotX - f.left, py - f.pivotY - f.top);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, px - f.pivotX, py - f.pivotY, f.width, f.height);
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 1, 0.15, 0.1);
        cairo_set_line_width(cr, 1.0 / scale * 1.5);
        cairo_move_to(cr, px - 4, py);
        cairo_line_to(cr, px + 4, py);
        cairo_move_to(cr, px, py - 4);
        cairo_line_to(cr, px, py + 4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    const std::string path = out + "/" + std::to_string(s.id) + "_" + s.name + "_sheet.png";
    const bool ok = WritePng(sheet, path, false);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    cairo_surface_destroy(sheet);
    cairo_surface_destroy(pic);
    return ok;
}

bool Scene(const std::string& resources, const std::string& path, const SceneMoment& m) {
    cairo_surface_t* s = ComposeScene(resources, m);
    const bool ok = s && WritePng(s, path, false);
    std::printf("%s %s\n", ok ? "wrote" : "FAILED", path.c_str());
    if (s)
        cairo_surface_destroy(s);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s RESOURCES_DIR OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string res = argv[1], out = argv[2];
    bool ok = true;
    for (const SpriteSheetSpec& s : SpriteSheets())
        ok &= ContactSheet(res, out, s);
    ok &= Scene(res, out + "/scene_10-08-30.png", {10, 8, 30, 0.0, 30, {1, 1, 1, 1}});
    // The pulse at its peak, and the figures caught in mid-move.
    ok &= Scene(res, out + "/scene_10-08-30_pulse.png", {10, 8, 30, 1.0, 30, {21, 16, 10, 14}});
    return ok ? 0 : 1;
}
