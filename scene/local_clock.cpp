#include "scene/local_clock.h"

#include <ctime>

namespace {

LocalTime RuntimeLocalTime() {
    std::time_t now = std::time(nullptr);
    const std::tm* t = std::localtime(&now);
    if (t == nullptr) {
        return LocalTime{0, 0, 0};
    }
    return LocalTime{t->tm_hour, t->tm_min, t->tm_sec};
}

LocalTimeSource source = RuntimeLocalTime;

} // namespace

LocalTime ReadLocalTime() {
    return source();
}

void SetLocalTimeSource(LocalTimeSource replacement) {
    source = replacement != nullptr ? replacement : RuntimeLocalTime;
}
