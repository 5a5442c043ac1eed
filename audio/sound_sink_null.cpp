#include "audio/sound_device.h"

// No sound hardware natively: no device unless a test has put a sink of its own in place.
namespace {
SoundSinkFactory factory = nullptr;
}

void SetSoundSinkFactory(SoundSinkFactory newFactory) {
    factory = newFactory;
}

std::unique_ptr<SoundSink> OpenSoundSink() {
    return factory ? factory() : nullptr;
}
