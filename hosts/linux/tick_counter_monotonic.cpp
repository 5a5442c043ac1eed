#include "seams/tick_counter.h"

#include <ctime>

// Milliseconds of CLOCK_MONOTONIC, cut to 32 bits: it wraps as GetTickCount does, and a
// change of the wall clock (or faketime) never moves it.
uint32_t ReadTickCount() {
    timespec now = {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    uint64_t ms =
        static_cast<uint64_t>(now.tv_sec) * 1000u + static_cast<uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<uint32_t>(ms);
}
