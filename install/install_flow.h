#pragma once

#include <string>

#include "platform/handles.h"
#include "install/install_platform.h"

// The steps of install and uninstall, carried out through the platform's operations.
void RunInstall(InstallPlatform& platform, ModuleHandle instance, const std::string& productName);
void RunUninstall(InstallPlatform& platform, ModuleHandle instance, const std::string& productName);
// The platform's message text for the calling thread's last error code, untrimmed.
std::string LastErrorText(InstallPlatform& platform);
