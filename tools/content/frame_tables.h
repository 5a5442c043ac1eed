#pragma once

#include <string>
#include <vector>

// Where the scene cuts its sprite frames: pivot relative to the rectangle, rectangle in
// picture pixels (y down).
struct SheetFrame {
    int pivotX, pivotY, left, top, width, height;
};

struct TimelineRow {
    const char* frames;
    float secondsPerStep;
};

struct SpriteSheetSpec {
    int id;
    const char* name;
    int width, height;
    std::vector<SheetFrame> frames;
    std::vector<TimelineRow> timeline; // animation 0
};

// The four figures (121..124) and the markers (125).
const std::vector<SpriteSheetSpec>& SpriteSheets();
const SpriteSheetSpec& SheetById(int id);

// The frame numbers of a timeline, step by step.
std::vector<int> TimelineSteps(const SpriteSheetSpec& sheet);
