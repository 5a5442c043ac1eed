#pragma once

#include <cstdint>

// The millisecond tick counter (GetTickCount on Windows): 32 bits, wrapping after ~49.7 days.
uint32_t ReadTickCount();

#ifndef _WIN32
// Natively the counter is driven by hand, so that tests control time exactly.
// It starts at 0 and moves only when a test (or a tool) moves it.
void SetTickCount(uint32_t value);
void AdvanceTickCount(uint32_t milliseconds);
#endif
