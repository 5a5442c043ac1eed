#include "gfx/resource_lookup.h"

#include <windows.h>

// The lookup result is not checked: a missing resource gives size 0 and no data.
ResourceBytes LookupImageResource(uint16_t resourceId) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC info = FindResourceA(module, MAKEINTRESOURCEA(resourceId), "IMAGE");
    DWORD size = SizeofResource(module, info);
    HGLOBAL loaded = LoadResource(module, info);
    return ResourceBytes{LockResource(loaded), static_cast<uint32_t>(size)};
}
