#include "hosts/windows/direct_sound.h"
#include "hosts/windows/direct_sound_sink.h"
#include "audio/sound_device.h"

#include <windows.h>
#include <mmreg.h>
#include <dsound.h>

#include <cstring>

// Thin forwarding of the port interfaces to IDirectSound8 and IDirectSoundBuffer.
namespace {

class Win32SoundBuffer final : public SoundBufferPort {
  public:
    explicit Win32SoundBuffer(IDirectSoundBuffer* buffer) : buffer(buffer) {}

    SoundResult GetStatus(uint32_t* status) override {
        DWORD value = 0;
        HRESULT result = buffer->GetStatus(&value);
        *status = value;
        return result;
    }
    SoundResult Play(uint32_t reserved, uint32_t priority, uint32_t flags) override {
        return buffer->Play(reserved, priority, flags);
    }
    SoundResult Stop() override { return buffer->Stop(); }
    SoundResult SetCurrentPosition(uint32_t position) override {
        return buffer->SetCurrentPosition(position);
    }
    SoundResult Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1,
                     void** audio2, uint32_t* bytes2, uint32_t flags) override {
        DWORD length1 = 0;
        DWORD length2 = 0;
        HRESULT result = buffer->Lock(offset, bytes, audio1, &length1, audio2, &length2, flags);
        *bytes1 = length1;
        *bytes2 = length2;
        return result;
    }
    SoundResult Unlock(void* audio1, uint32_t bytes1, void* audio2, uint32_t bytes2) override {
        return buffer->Unlock(audio1, bytes1, audio2, bytes2);
    }
    uint32_t Release() override {
        ULONG count = buffer->Release();
        delete this;
        return count;
    }
    SoundResult Restore() override { return buffer->Restore(); }

  private:
    IDirectSoundBuffer* buffer;
};

class Win32DirectSound final : public DirectSoundPort {
  public:
    explicit Win32DirectSound(IDirectSound8* device) : device(device) {}

    SoundResult CreateSoundBuffer(const SoundBufferDesc* desc, SoundBufferPort** buffer,
                                  void* outer) override {
        WAVEFORMATEX format;
        std::memset(&format, 0, sizeof format);
        format.wFormatTag = desc->lpwfxFormat->wFormatTag;
        format.nChannels = desc->lpwfxFormat->nChannels;
        format.nSamplesPerSec = desc->lpwfxFormat->nSamplesPerSec;
        format.nAvgBytesPerSec = desc->lpwfxFormat->nAvgBytesPerSec;
        format.nBlockAlign = desc->lpwfxFormat->nBlockAlign;
        format.wBitsPerSample = desc->lpwfxFormat->wBitsPerSample;
        format.cbSize = desc->lpwfxFormat->cbSize;
        DSBUFFERDESC description;
        std::memset(&description, 0, sizeof description);
        // 36 is the full structure of a 32-bit build; DirectSound wants this build's size.
        description.dwSize = desc->dwSize == 36 ? sizeof(DSBUFFERDESC) : desc->dwSize;
        description.dwFlags = desc->dwFlags;
        description.dwBufferBytes = desc->dwBufferBytes;
        description.dwReserved = desc->dwReserved;
        description.lpwfxFormat = &format;
        std::memcpy(&description.guid3DAlgorithm, desc->guid3DAlgorithm, 16);
        IDirectSoundBuffer* created = nullptr;
        HRESULT result =
            device->CreateSoundBuffer(&description, &created, static_cast<IUnknown*>(outer));
        *buffer = (result >= 0 && created) ? new Win32SoundBuffer(created) : nullptr;
        return result;
    }
    SoundResult SetCooperativeLevel(WindowHandle window, uint32_t level) override {
        return device->SetCooperativeLevel(static_cast<HWND>(window), level);
    }
    uint32_t Release() override {
        ULONG count = device->Release();
        delete this;
        return count;
    }

  private:
    IDirectSound8* device;
};

} // namespace

SoundResult CreateDirectSound8(const void* deviceGuid, DirectSoundPort** device, void* outer) {
    IDirectSound8* created = nullptr;
    HRESULT result = DirectSoundCreate8(static_cast<const GUID*>(deviceGuid), &created,
                                        static_cast<IUnknown*>(outer));
    *device = (result >= 0 && created) ? new Win32DirectSound(created) : nullptr;
    return result;
}

WindowHandle ReadActiveWindow() {
    return GetActiveWindow();
}

std::unique_ptr<SoundSink> OpenSoundSink() {
    return OpenDirectSoundSink();
}
