#include "tests/audio/fake_sound_device.h"

#include "hosts/windows/direct_sound_sink.h"
#include "audio/sound_device.h"

#include <algorithm>
#include <cstring>

FakeSound* FakeSound::current = nullptr;

// DirectSound natively is this fake: there is no device without a FakeSound.
SoundResult CreateDirectSound8(const void*, DirectSoundPort** device, void*) {
    *device = nullptr;
    FakeSound* sound = FakeSound::current;
    if (!sound || sound->failDeviceCreation) {
        return SoundErrInvalidParam;
    }
    sound->devices.push_back(std::make_unique<FakeDirectSound>());
    sound->devices.back()->failCreateBuffer = sound->failCreateBuffer;
    sound->devices.back()->acceptAnyFormat = sound->acceptAnyFormat;
    *device = sound->devices.back().get();
    return SoundOk;
}

WindowHandle ReadActiveWindow() {
    return nullptr;
}

namespace {

// The limits DirectSound itself enforces on a secondary PCM buffer.
bool AcceptableBuffer(const SoundBufferDesc* desc) {
    if (!desc || desc->dwSize != 36 || !desc->lpwfxFormat) {
        return false;
    }
    const SoundFormat& f = *desc->lpwfxFormat;
    return f.wFormatTag == WaveFormatPcm && f.nChannels >= 1 && f.nChannels <= 8 &&
           f.nSamplesPerSec >= 100 && f.nSamplesPerSec <= 200000 &&
           (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
           f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8 &&
           f.nAvgBytesPerSec == f.nSamplesPerSec * f.nBlockAlign && desc->dwBufferBytes >= 4 &&
           desc->dwBufferBytes <= 0x0FFFFFFF;
}

} // namespace

FakeSound::FakeSound() {
    current = this;
    SetSoundSinkFactory(OpenDirectSoundSink);
}

FakeSound::~FakeSound() {
    SetSoundSinkFactory(nullptr);
    current = nullptr;
}

FakeSoundBuffer* FakeSound::buffer() const {
    FakeDirectSound* last = device();
    return (last && !last->buffers.empty()) ? last->buffers.back().get() : nullptr;
}

SoundResult FakeDirectSound::CreateSoundBuffer(const SoundBufferDesc* desc,
                                               SoundBufferPort** buffer, void*) {
    ++createBufferCalls;
    *buffer = nullptr;
    if (failCreateBuffer || !desc || !desc->lpwfxFormat || desc->dwBufferBytes == 0 ||
        (!acceptAnyFormat && !AcceptableBuffer(desc))) {
        return SoundErrInvalidParam;
    }
    buffers.push_back(std::make_unique<FakeSoundBuffer>(*desc));
    *buffer = buffers.back().get();
    return SoundOk;
}

SoundResult FakeDirectSound::SetCooperativeLevel(WindowHandle window, uint32_t level) {
    ++cooperativeCalls;
    cooperativeWindow = window;
    cooperativeLevel = level;
    return window ? SoundOk : SoundErrInvalidParam;
}

uint32_t FakeDirectSound::Release() {
    ++releaseCount;
    return 0;
}

FakeSoundBuffer::FakeSoundBuffer(const SoundBufferDesc& source)
    : desc(source), format(*source.lpwfxFormat), ring(source.dwBufferBytes, 0xAA) {
    desc.lpwfxFormat = &format;
}

SoundResult FakeSoundBuffer::GetStatus(uint32_t* status) {
    if (failStatus > 0) {
        --failStatus;
        return SoundErrGeneric;
    }
    *status = lost ? DsbstatusBufferLost : playing ? DsbstatusPlaying : 0;
    return SoundOk;
}

SoundResult FakeSoundBuffer::Play(uint32_t, uint32_t, uint32_t flags) {
    if (recordCalls) {
        calls.push_back("Play " + std::to_string(flags));
    }
    if (lost) {
        return SoundErrBufferLost;
    }
    playing = true;
    return SoundOk;
}

SoundResult FakeSoundBuffer::Stop() {
    if (recordCalls) {
        calls.push_back("Stop");
    }
    playing = false;
    return SoundOk;
}

SoundResult FakeSoundBuffer::SetCurrentPosition(uint32_t newPosition) {
    if (recordCalls) {
        calls.push_back("SetCurrentPosition " + std::to_string(newPosition));
    }
    if (newPosition >= ring.size()) {
        return SoundErrInvalidParam;
    }
    position = newPosition;
    return SoundOk;
}

SoundResult FakeSoundBuffer::Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1,
                                  void** audio2, uint32_t* bytes2, uint32_t) {
    *audio1 = nullptr;
    *audio2 = nullptr;
    *bytes1 = 0;
    *bytes2 = 0;
    SoundResult result = SoundOk;
    const uint32_t size = static_cast<uint32_t>(ring.size());
    if (failLocks > 0) {
        --failLocks;
        result = SoundErrGeneric;
    } else if (lost) {
        result = SoundErrBufferLost;
    } else if (locked || offset >= size || bytes == 0 || bytes > size) {
        result = SoundErrInvalidParam;
    } else {
        uint32_t first = bytes < size - offset ? bytes : size - offset;
        *audio1 = ring.data() + offset;
        *bytes1 = first;
        if (bytes > first) {
            *audio2 = ring.data();
            *bytes2 = bytes - first;
        }
        locked = true;
        lockedAudio1 = *audio1;
        lockedAudio2 = *audio2;
        lockedBytes1 = *bytes1;
        lockedBytes2 = *bytes2;
        if (recordCalls) {
            snapshot = ring;
        }
    }
    if (recordCalls) {
        calls.push_back("Lock " + std::to_string(offset) + " " + std::to_string(bytes));
        locks.push_back(FakeLock{offset, bytes, result, *bytes1, *bytes2});
    }
    return result;
}

SoundResult FakeSoundBuffer::Unlock(void* audio1, uint32_t bytes1, void* audio2, uint32_t bytes2) {
    if (!locked || audio1 != lockedAudio1 || audio2 != lockedAudio2 || bytes1 > lockedBytes1 ||
        bytes2 > lockedBytes2) {
        ++outsideWrites;
        return SoundErrInvalidParam;
    }
    locked = false;
    if (recordCalls) {
        calls.push_back("Unlock");
        // Everything outside the locked regions must be as it was at Lock.
        const uint8_t* base = ring.data();
        const size_t begin1 = static_cast<const uint8_t*>(audio1) - base;
        const size_t end1 = begin1 + lockedBytes1;
        for (size_t i = 0; i < ring.size(); ++i) {
            bool inside = (i >= begin1 && i < end1) || i < lockedBytes2;
            if (!inside && ring[i] != snapshot[i]) {
                ++outsideWrites;
            }
        }
    }
    if (keepWritten) {
        const uint8_t* first = static_cast<const uint8_t*>(audio1);
        written.insert(written.end(), first, first + bytes1);
        if (audio2) {
            const uint8_t* second = static_cast<const uint8_t*>(audio2);
            written.insert(written.end(), second, second + bytes2);
        }
    }
    return SoundOk;
}

uint32_t FakeSoundBuffer::Release() {
    ++releaseCount;
    return 0;
}

void FakeSoundBuffer::Lose() {
    lost = true;
    playing = false;
}

SoundResult FakeSoundBuffer::Restore() {
    if (recordCalls) {
        calls.push_back("Restore");
    }
    if (lost) {
        // What a restored buffer holds is undefined: neither music nor silence.
        std::fill(ring.begin(), ring.end(), 0x55);
        lost = false;
    }
    return SoundOk;
}
