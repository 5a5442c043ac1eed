#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/windows/direct_sound.h"

// A recording DirectSound for tests. While a FakeSound exists, SoundDevice gets the DirectSound
// sink on a FakeDirectSound, whose buffers are FakeSoundBuffer rings: the calls the Windows
// build makes, recorded.

struct FakeLock {
    uint32_t offset;
    uint32_t bytes;
    SoundResult result;
    uint32_t bytes1;
    uint32_t bytes2;
};

class FakeSoundBuffer final : public SoundBufferPort {
  public:
    explicit FakeSoundBuffer(const SoundBufferDesc& desc);

    SoundResult GetStatus(uint32_t* status) override;
    SoundResult Play(uint32_t reserved, uint32_t priority, uint32_t flags) override;
    SoundResult Stop() override;
    SoundResult SetCurrentPosition(uint32_t position) override;
    SoundResult Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1,
                     void** audio2, uint32_t* bytes2, uint32_t flags) override;
    SoundResult Unlock(void* audio1, uint32_t bytes1, void* audio2, uint32_t bytes2) override;
    uint32_t Release() override;
    SoundResult Restore() override;

    // The device takes the buffer's memory away: it stops, and reports itself lost until
    // restored.
    void Lose();

    // The PCM handed back through Unlock so far, as samples.
    const int16_t* WrittenSamples() const {
        return reinterpret_cast<const int16_t*>(written.data());
    }

    SoundBufferDesc desc; // as passed to CreateSoundBuffer; lpwfxFormat points at format
    SoundFormat format;
    std::vector<uint8_t> ring;
    bool playing = false;
    bool lost = false;
    uint32_t position = 0;
    std::vector<std::string> calls; // "Play 1", "Stop", "SetCurrentPosition 0", "Lock 0 4096"
    std::vector<FakeLock> locks;
    std::vector<uint8_t> written; // every byte handed back through Unlock, in order
    int releaseCount = 0;
    int failLocks = 0;       // the next n Lock calls fail
    int failStatus = 0;      // the next n GetStatus calls fail
    bool recordCalls = true; // off for benchmarks: no call strings, no snapshot checks
    bool keepWritten = true;
    int outsideWrites = 0; // bytes changed outside the locked regions, or bad unlocks

  private:
    bool locked = false;
    void* lockedAudio1 = nullptr;
    void* lockedAudio2 = nullptr;
    uint32_t lockedBytes1 = 0;
    uint32_t lockedBytes2 = 0;
    std::vector<uint8_t> snapshot;
};

class FakeDirectSound final : public DirectSoundPort {
  public:
    SoundResult CreateSoundBuffer(const SoundBufferDesc* desc, SoundBufferPort** buffer,
                                  void* outer) override;
    SoundResult SetCooperativeLevel(WindowHandle window, uint32_t level) override;
    uint32_t Release() override;

    int cooperativeCalls = 0;
    WindowHandle cooperativeWindow = nullptr;
    uint32_t cooperativeLevel = 0;
    int releaseCount = 0;
    int createBufferCalls = 0;
    bool failCreateBuffer = false;
    bool acceptAnyFormat = false;
    std::vector<std::unique_ptr<FakeSoundBuffer>> buffers;
};

class FakeSound {
  public:
    FakeSound();
    ~FakeSound();
    FakeSound(const FakeSound&) = delete;
    FakeSound& operator=(const FakeSound&) = delete;

    // The most recent device and buffer, or null.
    FakeDirectSound* device() const { return devices.empty() ? nullptr : devices.back().get(); }
    FakeSoundBuffer* buffer() const;

    bool failDeviceCreation = false;
    bool failCreateBuffer = false; // copied to each new device
    bool acceptAnyFormat = false;  // beyond DirectSound's limits; copied to each new device
    std::vector<std::unique_ptr<FakeDirectSound>> devices;

    static FakeSound* current;
};
