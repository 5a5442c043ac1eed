#include "host/command_line.h"

#include <cstring>

namespace {

bool IsAtoiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool NamesExecutable(const char* modulePath) {
    return std::strstr(modulePath, ".exe") != nullptr || std::strstr(modulePath, ".EXE") != nullptr;
}

} // namespace

int32_t ReadHandleNumber(const char* text) {
    const char* p = text;
    while (IsAtoiSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    // Accumulate toward the limit of the sign so that INT32_MIN itself is reachable.
    const int64_t limit = negative ? int64_t{INT32_MAX} + 1 : int64_t{INT32_MAX};
    int64_t value = 0;
    for (; *p >= '0' && *p <= '9'; ++p) {
        value = value * 10 + (*p - '0');
        if (value > limit) {
            value = limit;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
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
