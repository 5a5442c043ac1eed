#include "hosts/windows/saver_log.h"

#include <cstdio>

#include "hosts/windows/host_state.h"

void StartLogOnce() {
    if (logStarted) {
        return;
    }
    logStarted = true;
    if (std::FILE* f = std::fopen("logfile.txt", "w")) {
        std::fclose(f);
    }
}
