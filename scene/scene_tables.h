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

// The scene's pictures and music by their resource ids.
constexpr int HourHandResource = 114;
constexpr int MinuteHandResource = 116;
constexpr int BackgroundResource = 120;
constexpr int ConjurerResource = 121; // the four corner figures
constexpr int ScribeResource = 122;
constexpr int DandyResource = 123;
constexpr int LadyResource = 124;
constexpr int MarkerResource = 125;
constexpr int OverlayResource = 126;
constexpr int HourShadowResource = 127;
constexpr int MinuteShadowResource = 128;
constexpr int MusicResource = 130;

constexpr int MarkerFrameCount = 11;
extern const FrameRect markerFrames[MarkerFrameCount];
extern const TimelineRow markerLightUp; // animation 0
extern const TimelineRow markerGoDark;  // animation 1
