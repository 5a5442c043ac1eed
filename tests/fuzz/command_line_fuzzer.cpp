// Arbitrary command lines and module paths: the scan must always pick a known mode, read
// a handle only for a preview, and never read past the end of either text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "host/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte splits the input into a command line and a module path.
    size_t split = size > 0 ? data[0] % (size) : 0;
    std::string commandLine(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0),
                            split > 0 ? split - 1 : 0);
    std::string modulePath(reinterpret_cast<const char*>(data) + (split > 0 ? split : 0),
                           size - (split > 0 ? split : 0));

    CommandLineChoice choice = ScanCommandLine(commandLine.c_str(), modulePath.c_str());
    switch (choice.mode) {
    case RunMode::None:
    case RunMode::Configure:
    case RunMode::Saver:
    case RunMode::Install:
    case RunMode::Uninstall:
        if (choice.parentHandle != 0) {
            abort();
        }
        break;
    case RunMode::Preview:
        break;
    default:
        abort();
    }
    ReadHandleNumber(commandLine.c_str());
    return 0;
}
