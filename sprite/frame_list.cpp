#include "sprite/frame_list.h"

#include <climits>

namespace {
bool IsSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
} // namespace

bool NextFrameNumber(const std::string& list, size_t* pos, int* number) {
    size_t i = *pos;
    while (i < list.size() && IsSeparator(list[i])) {
        i++;
    }
    if (i >= list.size() || !IsDigit(list[i])) {
        *pos = list.size();
        return false;
    }
    long long value = 0;
    while (i < list.size() && IsDigit(list[i])) {
        value = value * 10 + (list[i] - '0');
        if (value > INT_MAX) {
            value = INT_MAX; // saturate rather than overflow
        }
        i++;
    }
    *pos = i;
    *number = static_cast<int>(value);
    return true;
}
