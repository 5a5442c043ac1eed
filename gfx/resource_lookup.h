#pragma once

#include <cstdint>
#ifndef _WIN32
#include <vector>
#endif

// The bytes of an "IMAGE" resource of the running program: on Windows through
// FindResourceA/SizeofResource/LoadResource/LockResource, natively from the table of
// resources/ files that the build links in. A missing resource has size 0 and no data.
struct ResourceBytes {
    const void* data;
    uint32_t size;
};

ResourceBytes LookupImageResource(uint16_t resourceId);

#ifndef _WIN32
// Tests may add resources of their own, or replace an embedded one; the bytes are copied.
void AddTestResource(int resourceId, std::vector<unsigned char> bytes);
void ClearTestResources();
#endif
