#pragma once

#include <cstdint>

#include "hosts/windows/host_state.h"

// What the command line asks for: the run mode and, for a preview, the parent's handle.
struct CommandLineChoice {
    RunMode mode;
    intptr_t parentHandle;
};

// The command-line scan: steps over the program name and the spaces after it and reads
// one switch letter. modulePath serves only the ".exe" test for a bare start.
CommandLineChoice ScanCommandLine(const char* commandLine, const char* modulePath);

// Reads a window handle written as decimal after leading white space and an optional sign:
// the number's low 32 bits (a magnitude above 4294967295 counts as 4294967295), negated
// modulo 2^32 after a minus, sign-extended as the platform does for window handles.
intptr_t ReadHandleNumber(const char* text);

// True for the modes that draw nothing (settings, install, uninstall, no mode): they need
// only the system's own DLLs, while the saver modes let the GPU driver load its own.
bool DrawsNothing(RunMode mode);
