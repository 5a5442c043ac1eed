#pragma once

#include <cstdint>

// Styles and class values of the saver window (the platform headers' numbers).
constexpr uint32_t SaverClassStyle = 0x080B;  // CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS | CS_SAVEBITS
constexpr uint32_t StyleChild = 0x40000000;   // WS_CHILD
constexpr uint32_t StylePopup = 0x80000000;   // WS_POPUP
constexpr uint32_t StyleVisible = 0x10000000; // WS_VISIBLE
constexpr uint32_t ExStyleTopmost = 0x00000008; // WS_EX_TOPMOST

struct ScreenRect {
    int32_t left, top, right, bottom;
};

struct SaverWindowGeometry {
    uint32_t exStyle;
    uint32_t style;
    int32_t x, y, width, height;
};

// With a parent, a child filling the parent's client area (parentRect: its client
// rectangle); without one, a top-most popup over the primary screen. Chosen by the parent
// handle alone, not by the run mode.
SaverWindowGeometry ChooseWindowGeometry(bool hasParent, const ScreenRect& parentRect,
                                         int32_t screenWidth, int32_t screenHeight);
