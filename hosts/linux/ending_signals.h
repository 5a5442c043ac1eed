#pragma once

#include <signal.h>

#include <csignal>

// SIGTERM, SIGINT and SIGHUP end the run: they are blocked from here on, so that no thread
// started later (GL's, the sound's) takes them, and reach the loop only while it sleeps,
// through *waitMask (ppoll), so none comes between its check of the flag and the sleep.
// Call before any thread starts. Returns the flag the handler sets.
const volatile std::sig_atomic_t* CatchEndingSignals(sigset_t* waitMask);
