#include "hosts/windows/system_dlls.h"

#include <windows.h>

#include <delayimp.h>

#include <cstring>
#include <string>

namespace {

using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);

// A loaded module is found by its name on later loads, wherever it came from; so only
// the first load needs a path that can name nothing but the system's copy.
bool LoadFromSystemFolder(const wchar_t* name) {
    // LOAD_LIBRARY_SEARCH_SYSTEM32 also takes the DLL's own imports from there; Windows 7
    // without its 2011 loader update refuses the flag with ERROR_INVALID_PARAMETER.
    if (LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32) != nullptr) {
        return true;
    }
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) {
        return false;
    }
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    // With a full path, the altered search looks for its imports beside it first.
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH) != nullptr;
}

// What a delay-loaded call answers when its DLL could not be loaded: DirectSoundCreate8
// reports no driver; every other (OpenGL) call returns 0, which the callers take as no
// context. Calls here take their arguments in registers or the caller's frame, so a
// function without parameters can stand in for any of them.
HRESULT WINAPI NoDirectSound(const GUID*, void** device, IUnknown*) {
    if (device != nullptr) {
        *device = nullptr;
    }
    return MAKE_HRESULT(1, 0x878, 120); // DSERR_NODRIVER
}

INT_PTR WINAPI NothingThere() {
    return 0;
}

FARPROC WINAPI AnswerForMissingDll(unsigned notice, PDelayLoadInfo info) {
    if (notice == dliFailLoadLib) {
        // A stand-in module without these exports leads to the next notice.
        return reinterpret_cast<FARPROC>(GetModuleHandleW(nullptr));
    }
    if (notice == dliFailGetProc && info->dlp.fImportByName &&
        std::strcmp(info->dlp.szProcName, "DirectSoundCreate8") == 0) {
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(NoDirectSound));
    }
    return notice == dliFailGetProc
               ? reinterpret_cast<FARPROC>(reinterpret_cast<void*>(NothingThere))
               : nullptr;
}

} // namespace

void KeepCurrentFolderOutOfDllSearch() {
    SetDllDirectoryW(L"");
}

void RestrictDllSearchToSystemFolder() {
    // Looked up, not imported: Windows 7 without its 2011 loader update lacks it, and the
    // saver modes must still start there. The current folder is already out of the search.
    const auto restrict = reinterpret_cast<SetDefaultDllDirectoriesFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories")));
    if (restrict != nullptr) {
        restrict(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
}

void LoadSystemDlls() {
    const bool gl = LoadFromSystemFolder(L"opengl32.dll");
    const bool sound = LoadFromSystemFolder(L"dsound.dll");
    if (!gl || !sound) {
        // A load by name (gdi32's, the delay-load helper's) would now look beside the
        // program; with the search restricted it finds nothing, as on a system without it.
        RestrictDllSearchToSystemFolder();
        __pfnDliFailureHook2 = AnswerForMissingDll;
    }
}
