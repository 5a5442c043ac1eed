#pragma once

#include <functional>

// The ALSA device behind CreateDirectSound8 on Linux. By default ALSA's "default" device;
// null means no device at all (creation fails, nothing is opened).
void SetAlsaPlaybackDevice(const char* name);

// Asked before each try at the device, from any thread: while it says no, the device counts
// as held by someone else (silence, tried again about once a second).
void SetAlsaPlaybackGate(std::function<bool()> allowed);
