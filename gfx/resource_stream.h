#pragma once

#include <cstdint>
#include <cstdio>

// An "IMAGE" resource as a readable and writable stdio stream at offset 0, staged through
// an anonymous temporary file that goes away when the stream is closed; null on failure.
FILE* OpenResourceStream(uint16_t resourceId);

// Decodes a PNG "IMAGE" resource into a malloc'd buffer of 8-bit RGB or RGBA rows stored
// bottom-up. Returns 1 on success, 0 when the resource does not decode, 4 when out of memory.
// width and height are written once the header has been read; channels may be null.
int DecodePngResource(uint16_t resourceId, uint32_t* width, uint32_t* height, int* channels,
                      unsigned char** pixels);
