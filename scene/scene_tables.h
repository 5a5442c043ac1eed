#pragma once

// The content of the scene as data: every sprite's frames (picture pixels, pivot measured
// from the frame's own top-left) and timelines.

#include "sprite/frame_rect.h"

struct TimelineRow {
    const char* frameList;
    float secondsPerStep;
};

struct FigureTable {
    int resourceId;
    float x; // where the pivot of each frame lands
    float y;
    const FrameRect* frames;
    int frameCount;
    const TimelineRow* timeline; // rows of animation 0, in order
    int timelineCount;
};

// In build and draw order: top-left, bottom-left, bottom-right, top-right; quarter q of the
// minute plays figureTables[q].
extern const FigureTable figureTables[4];

constexpr int MarkerResource = 125;
constexpr int MarkerFrameCount = 11;
extern const FrameRect markerFrames[MarkerFrameCount];
extern const TimelineRow markerLightUp; // animation 0
extern const TimelineRow markerGoDark;  // animation 1
