// The process entry: picks the run mode from the command line and hands over to it.
#include <windows.h>

#include <cwchar>
#include <string>

#include "hosts/windows/command_line.h"
#include "hosts/windows/saver_window.h"
#include "hosts/windows/system_dlls.h"
#include "hosts/windows/install/install.h"
#include "hosts/windows/host_state.h"

namespace {

// The command line and paths are read wide and scanned as UTF-8, so that a folder name
// outside the ANSI code page reaches the install intact.
std::string Utf8(const wchar_t* text, int length) {
    const int n = length > 0
                      ? WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)
                      : 0;
    std::string narrow(n > 0 ? n : 0, '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, length, &narrow[0], n, nullptr, nullptr);
    }
    return narrow;
}

} // namespace

extern "C" __declspec(dllexport) int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    KeepCurrentFolderOutOfDllSearch();
    // The mode is known from kernel32 calls alone, which load nothing; a mode that draws
    // nothing is held to the system's DLLs before any other call can load one.
    const wchar_t* line = GetCommandLineW();
    const std::string commandLine = Utf8(line, static_cast<int>(std::wcslen(line)));
    wchar_t path[MAX_PATH] = {};
    const DWORD pathLength = GetModuleFileNameW(instance, path, MAX_PATH);
    const std::string modulePath =
        Utf8(path, pathLength < MAX_PATH ? static_cast<int>(pathLength) : 0);
    const CommandLineChoice choice = ScanCommandLine(commandLine.c_str(), modulePath.c_str());
    if (DrawsNothing(choice.mode)) {
        RestrictDllSearchToSystemFolder();
    }

    moduleInstance = instance;
    wchar_t name[260] = {};
    const int nameLength = LoadStringW(instance, 1, name, 260);
    if (nameLength > 0) {
        productName = Utf8(name, nameLength);
    }

    // Exit status: 0 for success (a settings answer, a saver run, no mode), else the
    // system's error code of what failed in an install or uninstall.
    uint32_t status = 0;
    runMode = choice.mode;
    switch (runMode) {
    case RunMode::Configure:
        MessageBoxW(nullptr, L"No properties", L"Saver config", MB_OK);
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
        status = InstallSaver(moduleInstance, productName);
        break;
    case RunMode::Uninstall:
        status = UninstallSaver(moduleInstance, productName);
        break;
    case RunMode::None:
        break;
    }
    return static_cast<int>(status);
}
