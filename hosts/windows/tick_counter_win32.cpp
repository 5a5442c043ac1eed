#include "seams/tick_counter.h"

#include <windows.h>

uint32_t ReadTickCount() {
    return GetTickCount();
}
