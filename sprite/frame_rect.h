#pragma once

// One frame of a sprite sheet, in picture pixels (origin top-left, y downwards); the pivot
// is measured from the frame's own top-left corner.
struct FrameRect {
    float pivotX;
    float pivotY;
    float left;
    float top;
    float width;
    float height;
};
