#include "audio/direct_sound.h"
#include "audio/direct_sound_alsa.h"

#include <alsa/asoundlib.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// DirectSound's looping secondary buffer on ALSA. The buffer is a ring of its own; while
// it plays, a feeding thread hands ALSA the bytes at the play position and moves the
// position on as the sound clock runs, whether or not the player writes. The player's
// Lock/Unlock pair holds the ring's mutex, so the thread never reads a half-written block.
namespace {

const char* deviceName = "default";

constexpr int ChunkMs = 10; // one hand-over to ALSA
constexpr int LeadMs = 40;  // how far the feeding runs ahead of the sound clock
constexpr unsigned LatencyUs = 80000;

using Clock = std::chrono::steady_clock;

class AlsaSoundBuffer final : public SoundBufferPort {
  public:
    AlsaSoundBuffer(snd_pcm_t* pcm, uint32_t bytes, uint32_t frameBytes, uint32_t rate)
        : pcm(pcm), ring(bytes, 0), frameBytes(frameBytes), rate(rate) {
        // The daemon's signals belong to the frame thread: the feeder never takes them.
        sigset_t all;
        sigset_t previous;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous);
        feeder = std::thread([this] { Feed(); });
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }

    SoundResult GetStatus(uint32_t* status) override {
        std::lock_guard<std::mutex> hold(mutex);
        *status = playing ? DsbstatusPlaying : 0;
        return SoundOk;
    }
    SoundResult Play(uint32_t, uint32_t, uint32_t) override {
        std::lock_guard<std::mutex> hold(mutex);
        if (!playing) {
            playing = true;
            started = Clock::now();
            framesFed = 0;
            wake.notify_all();
        }
        return SoundOk;
    }
    SoundResult Stop() override {
        std::lock_guard<std::mutex> hold(mutex);
        playing = false;
        wake.notify_all();
        return SoundOk;
    }
    SoundResult SetCurrentPosition(uint32_t position) override {
        if (position >= ring.size()) {
            return SoundErrInvalidParam;
        }
        std::lock_guard<std::mutex> hold(mutex);
        playCursor = position / frameBytes * frameBytes;
        return SoundOk;
    }
    SoundResult Lock(uint32_t offset, uint32_t bytes, void** audio1, uint32_t* bytes1,
                     void** audio2, uint32_t* bytes2, uint32_t) override {
        const uint32_t size = static_cast<uint32_t>(ring.size());
        if (offset >= size || bytes > size) {
            *audio1 = nullptr;
            *bytes1 = 0;
            if (audio2) {
                *audio2 = nullptr;
            }
            if (bytes2) {
                *bytes2 = 0;
            }
            return SoundErrInvalidParam;
        }
        mutex.lock();
        uint32_t first = bytes < size - offset ? bytes : size - offset;
        *audio1 = ring.data() + offset;
        *bytes1 = first;
        if (audio2 && bytes2) {
            *audio2 = first < bytes ? ring.data() : nullptr;
            *bytes2 = bytes - first;
        }
        return SoundOk;
    }
    SoundResult Unlock(void*, uint32_t, void*, uint32_t) override {
        mutex.unlock();
        return SoundOk;
    }
    uint32_t Release() override {
        {
            std::lock_guard<std::mutex> hold(mutex);
            quit = true;
            playing = false;
            wake.notify_all();
        }
        feeder.join();
        snd_pcm_drop(pcm);
        snd_pcm_hw_free(pcm);
        delete this;
        return 0;
    }

  private:
    void Feed() {
        const uint32_t chunkFrames = rate * ChunkMs / 1000 > 0 ? rate * ChunkMs / 1000 : 1;
        std::vector<uint8_t> chunk(static_cast<size_t>(chunkFrames) * frameBytes);
        std::unique_lock<std::mutex> hold(mutex);
        while (!quit) {
            if (!playing) {
                wake.wait(hold);
                continue;
            }
            // The sound clock: frames due since Play, plus a little lead for the device.
            double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            uint64_t due = static_cast<uint64_t>((seconds * 1000.0 + LeadMs) * rate / 1000.0);
            if (framesFed >= due) {
                wake.wait_for(hold, std::chrono::milliseconds(ChunkMs / 2 + 1));
                continue;
            }
            const uint32_t size = static_cast<uint32_t>(ring.size());
            for (size_t i = 0; i < chunk.size();) {
                uint32_t run = size - playCursor;
                if (run > chunk.size() - i) {
                    run = static_cast<uint32_t>(chunk.size() - i);
                }
                std::memcpy(chunk.data() + i, ring.data() + playCursor, run);
                i += run;
                playCursor += run;
                if (playCursor >= size) {
                    playCursor = 0;
                }
            }
            framesFed += chunkFrames;
            hold.unlock();
            Write(chunk.data(), chunkFrames);
            hold.lock();
        }
    }

    // A device that fails goes on silently: the ring still plays by the clock.
    void Write(const uint8_t* data, snd_pcm_uframes_t frames) {
        while (frames > 0 && healthy) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm, data, frames);
            if (n < 0) {
                if (snd_pcm_recover(pcm, static_cast<int>(n), 1) < 0) {
                    healthy = false;
                }
                continue;
            }
            data += static_cast<size_t>(n) * frameBytes;
            frames -= static_cast<snd_pcm_uframes_t>(n);
        }
    }

    snd_pcm_t* pcm;
    std::vector<uint8_t> ring;
    const uint32_t frameBytes;
    const uint32_t rate;
    std::mutex mutex;
    std::condition_variable wake;
    bool playing = false;
    bool quit = false;
    bool healthy = true; // only the feeder touches it
    uint32_t playCursor = 0;
    uint64_t framesFed = 0;
    Clock::time_point started;
    std::thread feeder;
};

class AlsaDirectSound final : public DirectSoundPort {
  public:
    explicit AlsaDirectSound(snd_pcm_t* pcm) : pcm(pcm) {}

    SoundResult CreateSoundBuffer(const SoundBufferDesc* desc, SoundBufferPort** buffer,
                                  void*) override {
        *buffer = nullptr;
        const SoundFormat* f = desc ? desc->lpwfxFormat : nullptr;
        if (f == nullptr || f->wFormatTag != WaveFormatPcm || f->wBitsPerSample != 16 ||
            f->nChannels == 0 || f->nSamplesPerSec == 0 || f->nBlockAlign != 2 * f->nChannels ||
            desc->dwBufferBytes < f->nBlockAlign || bufferMade) {
            return SoundErrInvalidParam;
        }
        if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                               f->nChannels, f->nSamplesPerSec, 1, LatencyUs) < 0) {
            return SoundErrGeneric;
        }
        bufferMade = true;
        *buffer = new AlsaSoundBuffer(pcm, desc->dwBufferBytes, f->nBlockAlign, f->nSamplesPerSec);
        return SoundOk;
    }
    SoundResult SetCooperativeLevel(WindowHandle, uint32_t) override { return SoundOk; }
    uint32_t Release() override {
        snd_pcm_close(pcm);
        delete this;
        return 0;
    }

  private:
    snd_pcm_t* pcm;
    bool bufferMade = false; // one stream per device, as the program uses it
};

// ALSA's own reports run to several lines per failed open; the one line below says enough.
void IgnoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void SetAlsaPlaybackDevice(const char* name) {
    deviceName = name;
}

SoundResult CreateDirectSound8(const void*, DirectSoundPort** device, void*) {
    *device = nullptr;
    if (deviceName == nullptr) {
        return SoundErrInvalidParam;
    }
    snd_pcm_t* pcm = nullptr;
    snd_lib_error_set_handler(IgnoreAlsaReport);
    int result = snd_pcm_open(&pcm, deviceName, SND_PCM_STREAM_PLAYBACK, 0);
    if (result < 0) {
        std::fprintf(stderr, "fernwick: no sound: ALSA device \"%s\": %s\n", deviceName,
                     snd_strerror(result));
        return SoundErrInvalidParam;
    }
    *device = new AlsaDirectSound(pcm);
    return SoundOk;
}

WindowHandle ReadActiveWindow() {
    return nullptr;
}
