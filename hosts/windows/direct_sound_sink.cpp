#include "hosts/windows/direct_sound_sink.h"

#include <cstring>

std::unique_ptr<SoundSink> OpenDirectSoundSink() {
    DirectSoundPort* device = nullptr;
    if (CreateDirectSound8(nullptr, &device, nullptr) < 0 || !device) {
        return nullptr;
    }
    // Without an active window this fails; sound works regardless.
    device->SetCooperativeLevel(ReadActiveWindow(), DssclPriority);
    return std::make_unique<DirectSoundSink>(device);
}

DirectSoundSink::~DirectSoundSink() {
    CloseRing();
    device->Release();
}

bool DirectSoundSink::OpenRing(const PcmFormat& pcm, uint32_t bytes) {
    SoundFormat format;
    std::memset(&format, 0, sizeof format);
    format.wFormatTag = WaveFormatPcm;
    format.nChannels = static_cast<uint16_t>(pcm.channels);
    format.nSamplesPerSec = static_cast<uint32_t>(pcm.rate);
    format.nBlockAlign = static_cast<uint16_t>(2 * pcm.channels);
    format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
    format.wBitsPerSample = 16;
    format.cbSize = 0;

    SoundBufferDesc description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = 36;
    description.dwFlags = DsbcapsLocDefer | DsbcapsCtrlVolume;
    description.dwBufferBytes = bytes;
    description.dwReserved = 0;
    description.lpwfxFormat = &format;

    buffer = nullptr;
    device->CreateSoundBuffer(&description, &buffer, nullptr);
    return buffer != nullptr;
}

void DirectSoundSink::CloseRing() {
    if (buffer) {
        buffer->Release();
        buffer = nullptr;
    }
}

SinkStatus DirectSoundSink::Status() {
    uint32_t status = 0;
    if (buffer->GetStatus(&status) < 0) {
        return SinkStatus::Unknown;
    }
    if (status & DsbstatusPlaying) {
        return SinkStatus::Playing;
    }
    return (status & DsbstatusBufferLost) ? SinkStatus::Lost : SinkStatus::Stopped;
}

bool DirectSoundSink::Start() {
    return buffer->Play(0, 0, DsbplayLooping) >= 0;
}

void DirectSoundSink::Stop() {
    buffer->Stop();
}

void DirectSoundSink::SetPlayPosition(uint32_t offset) {
    buffer->SetCurrentPosition(offset);
}

bool DirectSoundSink::Recover() {
    return buffer->Restore() >= 0;
}

bool DirectSoundSink::BeginWrite(uint32_t offset, uint32_t bytes, RingSpan* span) {
    *span = RingSpan();
    if (buffer->Lock(offset, bytes, &span->first, &span->firstBytes, &span->second,
                     &span->secondBytes, 0) < 0) {
        *span = RingSpan();
        return false;
    }
    return true;
}

void DirectSoundSink::EndWrite(const RingSpan& span) {
    buffer->Unlock(span.first, span.firstBytes, span.second, span.secondBytes);
}
