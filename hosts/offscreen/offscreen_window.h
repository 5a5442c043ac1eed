#pragma once

#include <cstdint>
#include <vector>

#include "gl/handles.h"

// Native stand-in for a saver window: an RGBA framebuffer that OSMesa renders into through
// a WindowSurface, whose WindowHandle is a pointer to one of these.
struct OffscreenWindow {
    OffscreenWindow(int clientWidth, int clientHeight);

    int width;
    int height;
    std::vector<uint8_t> backBuffer;  // what OpenGL draws into, bottom row first
    std::vector<uint8_t> frontBuffer; // what the last Present showed
    int presentCount = 0;
    int dcAcquired = 0;
    int dcReleased = 0;
    // Make MakeCurrent fail at choosing the pixel format, creating the context, or making
    // it current.
    bool refusePixelFormat = false;
    bool refuseContext = false;
    bool refuseCurrent = false;
    int pixelFormatRequests = 0;
    int contextRequests = 0;

    WindowHandle handle() { return this; }
    // RGBA of a presented pixel, x from the left, y from the bottom.
    const uint8_t* PresentedPixel(int x, int y) const;
};
