#pragma once

#include <csignal>
#include <cstdint>

struct XTarget;

// The hack's frame loop: the saver's pacing (a frame once more than 33 ms have passed,
// frameDelta 0.034 to 0.1 s), but sleeping in between until an event or the next frame is
// due. A resize moves the letterbox. Returns when the window ends or *stop is set.
void RunHackLoop(XTarget* target, const volatile std::sig_atomic_t* stop);

// Milliseconds to sleep from `now` until the frame after the one at `last` is due.
int MsUntilNextFrame(uint32_t last, uint32_t now);
