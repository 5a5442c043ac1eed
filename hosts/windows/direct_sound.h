#pragma once

#include <cstdint>

#include "gl/handles.h"

// DirectSound's operations as plain C++ interfaces, so that the DirectSound sink is portable
// code without <dsound.h>. On Windows they forward to IDirectSound8 and IDirectSoundBuffer;
// natively only tests provide them, with a recording fake.
// Results follow HRESULT: negative means failure.
using SoundResult = int32_t;

constexpr SoundResult SoundOk = 0;
constexpr SoundResult SoundErrInvalidParam = static_cast<SoundResult>(0x80070057u);
constexpr SoundResult SoundErrGeneric = static_cast<SoundResult>(0x80004005u);
constexpr SoundResult SoundErrBufferLost = static_cast<SoundResult>(0x88780096u);

constexpr uint16_t WaveFormatPcm = 1;
constexpr uint32_t DsbcapsCtrlVolume = 0x80;
constexpr uint32_t DsbcapsLocDefer = 0x40000;
constexpr uint32_t DsbstatusPlaying = 1;
constexpr uint32_t DsbstatusBufferLost = 2;
constexpr uint32_t DsbplayLooping = 1;
constexpr uint32_t DssclPriority = 2;

// Field for field the WAVEFORMATEX block.
struct SoundFormat {
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};

// Field for field DSBUFFERDESC (dwSize is the Windows structure's size, 36).
struct SoundBufferDesc {
    uint32_t dwSize;
    uint32_t dwFlags;
    uint32_t dwBufferBytes;
    uint32_t dwReserved;
    SoundFormat* lpwfxFormat;
    uint8_t guid3DAlgorithm[16];
};

// A secondary buffer: IDirectSoundBuffer's operations that the player uses.
class SoundBufferPort {
  public:
    virtual SoundResult GetStatus(uint32_t* status) = 0;
    virtual SoundResult Play(uint32_t reserved, uint32_t priority, uint32_t flags) = 0;
    virtual SoundResult Stop() = 0;
    virtual SoundResult SetCurrentPosition(uint32_t position) = 0;
    virtual SoundResult Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1,
                             void** audio2, uint32_t* bytes2, uint32_t flags) = 0;
    virtual SoundResult Unlock(void* audio1, uint32_t bytes1, void* audio2, uint32_t bytes2) = 0;
    virtual uint32_t Release() = 0;
    // Gives a lost buffer its memory back (contents undefined). Devices that never lose
    // buffers need not implement it.
    virtual SoundResult Restore() { return SoundOk; }

  protected:
    ~SoundBufferPort() = default;
};

// A device: IDirectSound8's operations that the program uses.
class DirectSoundPort {
  public:
    virtual SoundResult CreateSoundBuffer(const SoundBufferDesc* desc, SoundBufferPort** buffer,
                                          void* outer) = 0;
    virtual SoundResult SetCooperativeLevel(WindowHandle window, uint32_t level) = 0;
    virtual uint32_t Release() = 0;

  protected:
    ~DirectSoundPort() = default;
};

// DirectSoundCreate8 on the given device (null: the default playback device).
SoundResult CreateDirectSound8(const void* deviceGuid, DirectSoundPort** device, void* outer);

// GetActiveWindow: the calling thread's active window, or null.
WindowHandle ReadActiveWindow();
