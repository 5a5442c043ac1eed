#pragma once

#include <cstdint>
#include <string>

#include "gl/handles.h"

// Copies the running file into the Windows directory as <productName>.scr, registers its
// uninstall entry and hands it to the shell; talks to the user only through message boxes.
// Returns the process's exit status: 0 when installed, else the system's error code.
uint32_t InstallSaver(ModuleHandle instance, std::string productName);

// Deletes the uninstall entry and marks the running file for deletion at the next reboot.
// Returns 0 when the file is marked, else the system's error code.
uint32_t UninstallSaver(ModuleHandle instance, std::string productName);

// The system's message text for the calling thread's last error code, as it comes.
std::string FormatLastError();
