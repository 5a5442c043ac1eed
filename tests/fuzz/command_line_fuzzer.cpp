// Arbitrary command lines and module paths: the scan must always pick a known mode, read
// a handle only for a preview, and never read past the end of either text; the handle
// number reader must agree with the C library's reading of the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/command_line.h"

namespace {

// The bytes with a NUL after them in a block that ends right there, so that the sanitizer
// stops a read past the text's end.
std::unique_ptr<char[]> ExactText(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    return text;
}

// strtoll reads the same sign, spaces and digits; its result clamped to 32 bits is what
// ReadHandleNumber saturates to.
int32_t ReferenceHandleNumber(const char* text) {
    long long value = std::strtoll(text, nullptr, 10);
    if (value > INT32_MAX) {
        return INT32_MAX;
    }
    if (value < INT32_MIN) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte splits the rest into a command line and a module path.
    if (size == 0) {
        return 0;
    }
    size_t split = 1 + data[0] % size;
    std::unique_ptr<char[]> commandLine = ExactText(data + 1, split - 1);
    std::unique_ptr<char[]> modulePath = ExactText(data + split, size - split);

    CommandLineChoice choice = ScanCommandLine(commandLine.get(), modulePath.get());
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
    for (const char* text : {commandLine.get(), modulePath.get()}) {
        if (ReadHandleNumber(text) != ReferenceHandleNumber(text)) {
            abort();
        }
    }
    return 0;
}
