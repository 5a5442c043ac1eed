#pragma once

#include <memory>

#include "seams/sound_sink.h"

// The process's one sound device; `ready` tells whether it could be opened.
class SoundDevice {
  public:
    SoundDevice();
    ~SoundDevice();

    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    std::unique_ptr<SoundSink> sink; // null without a device
    bool ready;
};

// The platform's sound device as a sink (DirectSound on Windows, ALSA in the Linux program);
// null when there is none. Each program links one.
std::unique_ptr<SoundSink> OpenSoundSink();

#ifndef _WIN32
// Tests and tools have no device, unless a test puts a sink of its own in place.
using SoundSinkFactory = std::unique_ptr<SoundSink> (*)();
void SetSoundSinkFactory(SoundSinkFactory factory);
#endif
