#pragma once

#include <cstdint>

// Where the music goes: a ring of PCM that plays round and round once started. The player
// writes into it ahead of the play position; the sink hands it to the sound device (a
// DirectSound buffer, an ALSA stream) on its own. Samples are signed 16-bit little-endian,
// channels interleaved.
struct PcmFormat {
    int channels;
    int rate; // frames a second
};

// The part of the ring one write covers: up to the ring's end, then on from its start.
struct RingSpan {
    void* first = nullptr;
    uint32_t firstBytes = 0;
    void* second = nullptr;
    uint32_t secondBytes = 0;
};

enum class SinkStatus {
    Stopped,
    Playing,
    // The device took the ring's memory back: Recover gives it back, its contents undefined.
    Lost,
    // The sink could not tell this time.
    Unknown,
};

// One sound device, opened when made (no device: no sink at all). A device held by someone
// else, or one that goes away, is the sink's own business: it plays silence and tries again.
class SoundSink {
  public:
    virtual ~SoundSink() = default;

    // Makes the ring, `bytes` long, stopped with the play position at 0. False: no ring.
    virtual bool OpenRing(const PcmFormat& format, uint32_t bytes) = 0;
    // Lets go of the ring; the device stays open.
    virtual void CloseRing() = 0;

    virtual SinkStatus Status() = 0;
    // Plays from the play position on, round the ring until stopped. False: not started.
    virtual bool Start() = 0;
    // Stops where the play position is.
    virtual void Stop() = 0;
    virtual void SetPlayPosition(uint32_t offset) = 0;
    // A lost ring's memory back.
    virtual bool Recover() = 0;

    // `bytes` of the ring from `offset` for writing, until EndWrite. False: nothing may be
    // written now.
    virtual bool BeginWrite(uint32_t offset, uint32_t bytes, RingSpan* span) = 0;
    virtual void EndWrite(const RingSpan& span) = 0;
};
