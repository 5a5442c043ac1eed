// Arbitrary command lines and module paths: the scan must always pick a known mode, read
// a handle only for a preview, and never read past the end of either text; the handle
// number reader must agree with the C library's reading of the same text.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "hosts/windows/command_line.h"

namespace {

// The bytes with a NUL after them in a block that ends right there, so that the sanitizer
// stops a read past the text's end.
std::unique_ptr<char[]> ExactText(const uint8_t* data, size_t size) {
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';
    return text;
}

// The C library reads the same spaces, sign and decimal digits: the magnitude, stopped at
// the top of 32 bits, taken modulo 2^32 with its sign, as Windows' 32-bit window handles are
// sign-extended.
intptr_t ReferenceHandleNumber(const char* text) {
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    bool negative = *p == '-';
    if (*p == '+' || *p == '-') {
        ++p;
    }
    unsigned long long magnitude = 0;
    if (std::isdigit(static_cast<unsigned char>(*p))) {
        magnitude = std::strtoull(p, nullptr, 10); // ULLONG_MAX when it does not fit
    }
    if (magnitude > UINT32_MAX) {
        magnitude = UINT32_MAX;
    }
    uint32_t low = static_cast<uint32_t>(magnitude);
    if (negative) {
        low = 0u - low;
    }
    return static_cast<int32_t>(low);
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
