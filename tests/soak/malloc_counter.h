#pragma once

#include <cstddef>

// Counts the heap allocations the process makes (malloc, calloc, realloc, and so every
// operator new), leaving out those OpenGL's software renderer makes for its own drawing,
// for tests that require a path of ours to allocate nothing. Not available under the
// sanitizers or valgrind, which bring allocators of their own.
bool AllocationCountingAvailable();
size_t AllocationCount();
