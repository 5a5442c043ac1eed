#include "hosts/linux/ending_signals.h"

#include <pthread.h>

#include <initializer_list>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

void RequestStop(int) {
    stopRequested = 1;
}

} // namespace

const volatile std::sig_atomic_t* CatchEndingSignals(sigset_t* waitMask) {
    struct sigaction action = {};
    action.sa_handler = RequestStop;
    sigemptyset(&action.sa_mask);
    sigset_t ending;
    sigemptyset(&ending);
    for (int s : {SIGTERM, SIGINT, SIGHUP}) {
        sigaction(s, &action, nullptr);
        sigaddset(&ending, s);
    }
    pthread_sigmask(SIG_BLOCK, &ending, waitMask);
    return &stopRequested;
}
