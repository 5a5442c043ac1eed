#include "tools/content/frame_tables.h"

#include <cstdlib>

namespace {

struct SheetInfo {
    const char* name;
    int width, height;
};

// The figures in the order of figureTables: 121 to 124.
const SheetInfo figureSheets[4] = {
    {"conjurer", 938, 898}, {"scribe", 1018, 514}, {"dandy", 1017, 906}, {"lady", 764, 507}};

SheetFrame ToSheetFrame(const FrameRect& r) {
    return {int(r.pivotX), int(r.pivotY), int(r.left), int(r.top), int(r.width), int(r.height)};
}

std::vector<SpriteSheetSpec> MakeSheets() {
    std::vector<SpriteSheetSpec> sheets;
    for (int i = 0; i < 4; ++i) {
        const FigureTable& t = figureTables[i];
        SpriteSheetSpec sheet{t.resourceId, figureSheets[i].name, figureSheets[i].width,
                              figureSheets[i].height, {}, {}};
        for (int f = 0; f < t.frameCount; ++f)
            sheet.frames.push_back(ToSheetFrame(t.frames[f]));
        sheet.timeline.assign(t.timeline, t.timeline + t.timelineCount);
        sheets.push_back(sheet);
    }
    SpriteSheetSpec markers{MarkerResource, "markers", 104, 115, {}, {}};
    for (const FrameRect& f : markerFrames)
        markers.frames.push_back(ToSheetFrame(f));
    // Every stage once, dark to lit, for the contact sheet.
    markers.timeline.push_back({"1,2,3,4,5,6,7,8,9,10,11", 0.04f});
    sheets.push_back(markers);
    return sheets;
}

} // namespace

const std::vector<SpriteSheetSpec>& SpriteSheets() {
    static const std::vector<SpriteSheetSpec> sheets = MakeSheets();
    return sheets;
}

const SpriteSheetSpec& SheetById(int id) {
    for (const SpriteSheetSpec& s : SpriteSheets())
        if (s.id == id)
            return s;
    std::abort();
}

std::vector<int> TimelineSteps(const SpriteSheetSpec& sheet) {
    std::vector<int> steps;
    for (const TimelineRow& row : sheet.timeline) {
        const char* p = row.frameList;
        while (*p) {
            char* end = nullptr;
            const long n = std::strtol(p, &end, 10);
            if (end == p) {
                ++p;
                continue;
            }
            steps.push_back(int(n));
            p = end;
        }
    }
    return steps;
}
