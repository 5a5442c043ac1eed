#include "host/system_dlls.h"

#include <windows.h>

#include <string>

namespace {

// A loaded module is found by its name on later loads, wherever it came from; so only
// the first load needs a path that can name nothing but the system's copy.
void LoadFromSystemFolder(const wchar_t* name) {
    // LOAD_LIBRARY_SEARCH_SYSTEM32 also takes the DLL's own imports from there; Windows 7
    // without its 2011 loader update refuses the flag with ERROR_INVALID_PARAMETER.
    if (LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32) != nullptr) {
        return;
    }
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    // With a full path, the altered search looks for its imports beside it first.
    LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

} // namespace

void KeepCurrentFolderOutOfDllSearch() {
    SetDllDirectoryA("");
}

void LoadSystemDlls() {
    LoadFromSystemFolder(L"opengl32.dll");
    LoadFromSystemFolder(L"dsound.dll");
}
