#pragma once

#include <cstdint>
#include <cstdio>

// Copies a resource's bytes into a fresh temporary file and rewinds it. With requireBytes,
// a resource of which nothing could be written gives null (its file closed) instead.
FILE* StageResource(uint16_t resourceId, bool requireBytes);
