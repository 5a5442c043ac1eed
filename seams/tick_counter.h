#pragma once

#include <cstdint>

// The millisecond tick counter (GetTickCount on Windows): 32 bits, wrapping after ~49.7 days.
uint32_t ReadTickCount();

#ifndef _WIN32
// In native tests and tools the counter is driven by hand, so that they control time
// exactly: it starts at 0 and moves only when they move it (tick_counter_manual.cpp).
// The Linux host reads the monotonic clock instead and never calls these.
void SetTickCount(uint32_t value);
void AdvanceTickCount(uint32_t milliseconds);
#endif
