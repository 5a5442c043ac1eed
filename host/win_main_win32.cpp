// The process entry: picks the run mode from the command line and hands over to it.
#include <windows.h>

#include "host/command_line.h"
#include "host/saver_window.h"
#include "host/system_dlls.h"
#include "install/install.h"
#include "platform/host_state.h"

extern "C" __declspec(dllexport) int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    KeepCurrentFolderOutOfDllSearch();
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
        LoadSystemDlls();
        RunSaverWindow(moduleInstance, reinterpret_cast<WindowHandle>(choice.parentHandle));
        break;
    case RunMode::Saver:
        LoadSystemDlls();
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
