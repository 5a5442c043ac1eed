#pragma once

#include <cstdint>
#include <string>

#include "gl/handles.h"
#include "hosts/windows/install/install_platform.h"

// The steps of install and uninstall, carried out through the platform's operations; each
// returns the exit status (0, or the system's error code of what failed).
//
// Without the rights to write the Windows directory, install asks its question, then starts
// a copy of itself with administrator rights that only copies the file and writes the
// uninstall entry, reads that copy's exit status, and hands the installed file to the shell
// itself: the shell selects the saver in the profile of the user who started the install,
// which with a credentials prompt is not the administrator's. Uninstall hands the whole run
// to such a copy when the file cannot be marked for deletion.
uint32_t RunInstall(InstallPlatform& platform, ModuleHandle instance,
                    const std::string& productName);
uint32_t RunUninstall(InstallPlatform& platform, ModuleHandle instance,
                      const std::string& productName);
// The platform's message text for the calling thread's last error code, untrimmed.
std::string LastErrorText(InstallPlatform& platform);
// What follows the program name on a command line, without the spaces before it.
std::string CommandLineArguments(const std::string& commandLine);
