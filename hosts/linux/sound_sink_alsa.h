#pragma once

#include <functional>

// The ALSA device behind the sound sink on Linux. By default ALSA's "default" device;
// null means no device at all (no sink, nothing is opened).
void SetAlsaPlaybackDevice(const char* name);

// Asked before each try at the device, from any thread: while it says no, the device counts
// as held by someone else (silence, tried again about once a second).
void SetAlsaPlaybackGate(std::function<bool()> allowed);
