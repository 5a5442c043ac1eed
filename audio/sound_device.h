#pragma once

#include "audio/direct_sound.h"

// The process's one sound device; `ready` tells whether it could be opened.
class SoundDevice {
  public:
    SoundDevice();
    ~SoundDevice();

    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    DirectSoundPort* directSound;
    bool ready;
};
