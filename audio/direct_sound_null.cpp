#include "audio/direct_sound.h"

// No sound hardware natively: creation fails unless a test has put a fake device in place.
namespace {
DirectSoundFactory factory = nullptr;
}

void SetDirectSoundFactory(DirectSoundFactory newFactory) {
    factory = newFactory;
}

SoundResult CreateDirectSound8(const void*, DirectSoundPort** device, void*) {
    *device = nullptr;
    if (!factory) {
        return SoundErrInvalidParam;
    }
    return factory(device);
}

WindowHandle ReadActiveWindow() {
    return nullptr;
}
