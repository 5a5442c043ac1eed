#include "seams/tick_counter.h"

namespace {
uint32_t fakeTicks = 0;
}

uint32_t ReadTickCount() {
    return fakeTicks;
}
void SetTickCount(uint32_t value) {
    fakeTicks = value;
}
void AdvanceTickCount(uint32_t milliseconds) {
    fakeTicks += milliseconds;
}
