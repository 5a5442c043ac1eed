#pragma once

// The sprite sheets as the scene cuts them: per frame left, top, width, height, pivotX,
// pivotY in picture pixels. Kept apart from the generator's copy on purpose.
struct SheetLayout {
    int id, width, height, frameCount;
    const int (*frames)[6];
};

extern const SheetLayout kSheets[5];
