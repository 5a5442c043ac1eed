#include "hosts/windows/command_line.h"

#include <cstring>

namespace {

bool IsAtoiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool NamesExecutable(const char* modulePath) {
    return std::strstr(modulePath, ".exe") != nullptr || std::strstr(modulePath, ".EXE") != nullptr;
}

} // namespace

intptr_t ReadHandleNumber(const char* text) {
    const char* p = text;
    while (IsAtoiSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // The shell writes the handle as unsigned decimal; anything longer stops at the top.
    uint64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + static_cast<uint64_t>(*p - '0');
        if (value > UINT32_MAX) {
            value = UINT32_MAX;
        }
    }
    uint32_t low = static_cast<uint32_t>(value);
    if (negative) {
        low = 0u - low;
    }
    // Window handles have 32 significant bits and are sign-extended in a 64-bit process.
    return static_cast<intptr_t>(static_cast<int32_t>(low));
}

CommandLineChoice ScanCommandLine(const char* commandLine, const char* modulePath) {
    CommandLineChoice choice{RunMode::None, 0};
    const char* p = commandLine;
    if (*p == '"') {
        ++p;
        while (*p != '\0' && *p != '"') {
            ++p;
        }
        if (*p == '"') {
            ++p;
        }
    } else {
        while (*p != '\0' && *p != ' ') {
            ++p;
        }
    }
    while (*p == ' ') {
        ++p;
    }
    if (*p == '\0') {
        choice.mode = NamesExecutable(modulePath) ? RunMode::Install : RunMode::Configure;
        return choice;
    }
    if (*p == '-' || *p == '/') {
        ++p;
    }
    switch (*p) {
    case 'u':
    case 'U':
        choice.mode = RunMode::Uninstall;
        break;
    case 's':
    case 'S':
        choice.mode = RunMode::Saver;
        break;
    case 'c':
    case 'C':
        choice.mode = RunMode::Configure;
        break;
    case 'p':
    case 'P':
    case 'l':
    case 'L':
        choice.mode = RunMode::Preview;
        ++p;
        while (*p == ' ' || *p == ':') {
            ++p;
        }
        choice.parentHandle = ReadHandleNumber(p);
        break;
    default:
        break;
    }
    return choice;
}

bool DrawsNothing(RunMode mode) {
    return mode != RunMode::Saver && mode != RunMode::Preview;
}
