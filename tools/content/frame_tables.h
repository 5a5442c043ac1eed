#pragma once

#include <string>
#include <vector>

#include "scene/scene_tables.h"

// The scene's own frame tables, in the form the drawing code wants. Where the scene cuts its
// sprite frames: pivot relative to the rectangle, rectangle in
// picture pixels (y down).
struct SheetFrame {
    int pivotX, pivotY, left, top, width, height;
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
