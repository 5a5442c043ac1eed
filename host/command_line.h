#pragma once

#include <cstdint>

#include "platform/host_state.h"

// What the command line asks for: the run mode and, for a preview, the parent's handle.
struct CommandLineChoice {
    RunMode mode;
    intptr_t parentHandle;
};

// The command-line scan: steps over the program name and the spaces after it and reads
// one switch letter. modulePath serves only the ".exe" test for a bare start.
CommandLineChoice ScanCommandLine(const char* commandLine, const char* modulePath);

// Reads a decimal integer like atoi, but saturates at the limits of a 32-bit int instead
// of overflowing, so that any text gives a defined handle.
int32_t ReadHandleNumber(const char* text);
