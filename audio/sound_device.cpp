#include "audio/sound_device.h"

SoundDevice::SoundDevice() : sink(OpenSoundSink()), ready(sink != nullptr) {}

SoundDevice::~SoundDevice() {
    sink.reset();
}
