#include "tests/soak/malloc_counter.h"

#if defined(__SANITIZE_ADDRESS__) || defined(FW_NO_MALLOC_COUNT)
bool AllocationCountingAvailable() { return false; }
size_t AllocationCount() { return 0; }
#else
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>

extern "C" void* __libc_malloc(size_t);
extern "C" void* __libc_calloc(size_t, size_t);
extern "C" void* __libc_realloc(void*, size_t);

namespace {
size_t allocations = 0;
bool inside = false;

// Mesa (and the LLVM it compiles shaders with) allocates for every draw call; that is the
// renderer's business, not the scene's.
bool FromRenderer(void* caller) {
    if (inside) {
        return true;
    }
    inside = true;
    Dl_info info;
    bool renderer = dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
                    (std::strstr(info.dli_fname, "OSMesa") || std::strstr(info.dli_fname, "LLVM") ||
                     std::strstr(info.dli_fname, "gallium") || std::strstr(info.dli_fname, "libGL"));
    inside = false;
    return renderer;
}

void Count(void* caller) {
    if (!FromRenderer(caller)) {
        allocations++;
    }
}
} // namespace

// Interposed over glibc's allocator; the counter is a plain integer because the soak runs
// on one thread (Mesa's worker threads are switched off for it).
extern "C" void* malloc(size_t size) {
    Count(__builtin_return_address(0));
    return __libc_malloc(size);
}
extern "C" void* calloc(size_t n, size_t size) {
    Count(__builtin_return_address(0));
    return __libc_calloc(n, size);
}
extern "C" void* realloc(void* p, size_t size) {
    Count(__builtin_return_address(0));
    return __libc_realloc(p, size);
}

bool AllocationCountingAvailable() { return true; }
size_t AllocationCount() { return allocations; }
#endif
