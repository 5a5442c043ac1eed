// The process entry: picks the run mode from the command line and hands over to it.
#include <windows.h>

#include "host/command_line.h"
#include "host/saver_window.h"
#include "install/install.h"
#include "platform/host_state.h"

namespace {

// From here on, DLLs load from the system folder only, never from the program's folder or
// the current one: OPENGL32.dll and DSOUND.dll are delay-loaded so that they come after
// this. Windows 7 without its 2011 loader update lacks the call; there at least the
// current folder leaves the search.
void LimitDllSearchToSystem() {
    using SetDirectoriesFn = BOOL(WINAPI*)(DWORD);
    const auto setDirectories = reinterpret_cast<SetDirectoriesFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories")));
    if (!setDirectories || !setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)) {
        SetDllDirectoryA("");
    }
}

} // namespace

extern "C" __declspec(dllexport) int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    LimitDllSearchToSystem();
    moduleInstance = instance;

    char name[260] = {};
    if (LoadStringA(instance, 1, name, sizeof name) > 0) {
        productName = name;
    }
    char path[260] = {};
    GetModuleFileNameA(instance, path, sizeof path);
    path[sizeof path - 1] = '\0';

    CommandLineChoice choice = ScanCommandLine(GetCommandLineA(), path);
    runMode = choice.mode;
    switch (runMode) {
    case RunMode::Configure:
        MessageBoxA(nullptr, "No properties", "Saver config", MB_OK);
        break;
    case RunMode::Preview:
        RunSaverWindow(moduleInstance, reinterpret_cast<WindowHandle>(choice.parentHandle));
        break;
    case RunMode::Saver:
        RunSaverWindow(moduleInstance, nullptr);
        break;
    case RunMode::Install:
        InstallSaver(moduleInstance, productName);
        break;
    case RunMode::Uninstall:
        UninstallSaver(moduleInstance, productName);
        break;
    case RunMode::None:
        break;
    }
    return 0;
}
