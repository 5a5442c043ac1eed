#pragma once

// The local wall-clock time the scene runs on. By default the C runtime's time() and
// localtime(); tests and the render tool put a clock of their own in its place.
struct LocalTime {
    int hour;   // 0 to 23
    int minute; // 0 to 59
    int second; // 0 to 59, 60 during a leap second
};

using LocalTimeSource = LocalTime (*)();

LocalTime ReadLocalTime();
// nullptr goes back to the C runtime's clock.
void SetLocalTimeSource(LocalTimeSource source);
