#include "seams/tick_counter.h"

#include <emscripten.h>

// The page's monotonic clock (performance.now), cut to 32 bits as GetTickCount is.
uint32_t ReadTickCount() {
    return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
}
