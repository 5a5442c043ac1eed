#pragma once

#include <string>

#include "platform/handles.h"
#include "install/install_platform.h"

// The steps of install and uninstall, carried out through the platform's operations. When
// the Windows directory cannot be written, or the file cannot be marked for deletion, a
// process without administrator rights hands the whole run to a copy of itself that has
// them, and shows its own message only when that copy could not be started.
void RunInstall(InstallPlatform& platform, ModuleHandle instance, const std::string& productName);
void RunUninstall(InstallPlatform& platform, ModuleHandle instance, const std::string& productName);
// The platform's message text for the calling thread's last error code, untrimmed.
std::string LastErrorText(InstallPlatform& platform);
// What follows the program name on a command line, without the spaces before it.
std::string CommandLineArguments(const std::string& commandLine);
