#include "audio/sound_device.h"

SoundDevice::SoundDevice() : directSound(nullptr), ready(false) {
    SoundResult result = CreateDirectSound8(nullptr, &directSound, nullptr);
    ready = result >= 0;
    if (!ready) {
        directSound = nullptr;
        return;
    }
    // Without an active window this fails; sound works regardless.
    directSound->SetCooperativeLevel(ReadActiveWindow(), DssclPriority);
}

SoundDevice::~SoundDevice() {
    if (directSound) {
        directSound->Release();
        directSound = nullptr;
    }
}
