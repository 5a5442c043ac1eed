#pragma once

#include <cstddef>
#include <cstdint>

// DecodePngResource that also reports the decoded row size, which tells RGB from RGBA
// where the file's channel count does not (palette pictures).
int DecodePngWithRowBytes(uint16_t resourceId, uint32_t* width, uint32_t* height, int* channels,
                          unsigned char** pixels, size_t* rowBytes);

// Where the decoder takes its pixel buffer and row table from; tests put a failing one here
// to reach the out-of-memory returns whatever the system's overcommit policy is.
using PngAllocFunction = void* (*)(size_t);
extern PngAllocFunction pngDecodeAlloc;
