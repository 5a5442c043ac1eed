#pragma once

#include <memory>

#include "hosts/windows/direct_sound.h"
#include "seams/sound_sink.h"

// The sound sink on DirectSound: one device at the priority level, one looping secondary
// buffer for the ring, written through Lock and Unlock.
class DirectSoundSink final : public SoundSink {
  public:
    explicit DirectSoundSink(DirectSoundPort* device) : device(device) {}
    ~DirectSoundSink() override;

    DirectSoundSink(const DirectSoundSink&) = delete;
    DirectSoundSink& operator=(const DirectSoundSink&) = delete;

    bool OpenRing(const PcmFormat& format, uint32_t bytes) override;
    void CloseRing() override;
    SinkStatus Status() override;
    bool Start() override;
    void Stop() override;
    void SetPlayPosition(uint32_t offset) override;
    bool Recover() override;
    bool BeginWrite(uint32_t offset, uint32_t bytes, RingSpan* span) override;
    void EndWrite(const RingSpan& span) override;

  private:
    DirectSoundPort* device;
    SoundBufferPort* buffer = nullptr;
};

// The default playback device, attached to the active window; null when there is none.
std::unique_ptr<SoundSink> OpenDirectSoundSink();
