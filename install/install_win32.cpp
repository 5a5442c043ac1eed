#include "install/install.h"

#include "install/install_flow.h"
#include "install/install_platform_win32.h"

void InstallSaver(ModuleHandle instance, std::string productName) {
    Win32InstallPlatform platform;
    RunInstall(platform, instance, productName);
}

void UninstallSaver(ModuleHandle instance, std::string productName) {
    Win32InstallPlatform platform;
    RunUninstall(platform, instance, productName);
}

std::string FormatLastError() {
    Win32InstallPlatform platform;
    return LastErrorText(platform);
}
