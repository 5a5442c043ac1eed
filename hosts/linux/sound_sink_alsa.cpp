#include "hosts/linux/sound_sink_alsa.h"
#include "audio/sound_device.h"

#include <alsa/asoundlib.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The sound sink on ALSA. The ring is the sink's own memory; while it plays, a feeding thread hands
// ALSA one period at a time from the play position, as the device makes room (snd_pcm_wait), so the
// sound card's clock moves the position on whether or not the player writes. What the thread hands
// over it clears in the ring: a player that stalls past its lead is heard as silence, never as
// older music again. A write (BeginWrite to EndWrite) holds the ring's mutex, so the thread never
// reads a half-written block. A device that fails is closed; the thread tries the same device again
// every few seconds, and the position skips the time it was gone. A device held by another program
// (or by another copy, as the gate says) is tried the same way, more often.
namespace {

const char* deviceName = "default";
std::function<bool()> gate;

constexpr unsigned LatencyUs = 200000; // ALSA's buffer; a period is a quarter of it
constexpr int ReopenMs = 3000;         // between tries at a device that went away
constexpr int BusyRetryMs = 1000;      // between tries at a device someone else holds

using Clock = std::chrono::steady_clock;

enum class Opened { Yes, Busy, Failed };
Opened OpenPlayback(snd_pcm_t** pcm, int* error = nullptr);

class AlsaSink final : public SoundSink {
  public:
    // Without a device (null) while someone else holds it: the ring tries again as it plays.
    explicit AlsaSink(snd_pcm_t* pcm) : pcm(pcm) {}
    ~AlsaSink() override {
        CloseRing();
        if (pcm != nullptr) {
            snd_pcm_close(pcm);
        }
    }

    bool OpenRing(const PcmFormat& format, uint32_t bytes) override {
        // One ring per device, as the program uses it.
        if (feeder.joinable() || ringClosed || format.channels <= 0 || format.channels > 255 ||
            format.rate <= 0 || bytes < 2u * format.channels) {
            return false;
        }
        if (pcm != nullptr &&
            snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                               format.channels, format.rate, 1, LatencyUs) < 0) {
            return false;
        }
        channels = static_cast<uint32_t>(format.channels);
        rate = static_cast<uint32_t>(format.rate);
        frameBytes = 2 * channels;
        ring.assign(bytes, 0);
        ReadPeriod();
        // Without the device yet: tried again while playing, as a lost one.
        busy = pcm == nullptr;
        wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        // The daemon's signals belong to the frame thread: the feeder never takes them.
        sigset_t all;
        sigset_t previous;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous);
        feeder = std::thread([this] { Feed(); });
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        return true;
    }

    // Ends the feed at once and lets the device go.
    void CloseRing() override {
        if (!feeder.joinable()) {
            return;
        }
        {
            std::lock_guard<std::mutex> hold(mutex);
            quit = true;
            playing = false;
            WakeFeeder();
        }
        feeder.join();
        ringClosed = true;
        if (pcm != nullptr) {
            snd_pcm_drop(pcm);
            snd_pcm_close(pcm);
            pcm = nullptr;
        }
        if (wakeFd >= 0) {
            close(wakeFd);
            wakeFd = -1;
        }
    }

    SinkStatus Status() override {
        std::lock_guard<std::mutex> hold(mutex);
        return playing ? SinkStatus::Playing : SinkStatus::Stopped;
    }
    bool Start() override {
        std::lock_guard<std::mutex> hold(mutex);
        if (!playing) {
            playing = true;
            wake.notify_all();
        }
        return true;
    }
    void Stop() override {
        std::lock_guard<std::mutex> hold(mutex);
        playing = false;
        WakeFeeder();
    }
    void SetPlayPosition(uint32_t position) override {
        if (position >= ring.size()) {
            return;
        }
        std::lock_guard<std::mutex> hold(mutex);
        playCursor = position / frameBytes * frameBytes;
    }
    // The ring is never taken away.
    bool Recover() override { return true; }

    bool BeginWrite(uint32_t offset, uint32_t bytes, RingSpan* span) override {
        *span = RingSpan();
        const uint32_t size = static_cast<uint32_t>(ring.size());
        if (offset >= size || bytes > size) {
            return false;
        }
        mutex.lock();
        uint32_t first = bytes < size - offset ? bytes : size - offset;
        span->first = ring.data() + offset;
        span->firstBytes = first;
        span->second = first < bytes ? ring.data() : nullptr;
        span->secondBytes = bytes - first;
        return true;
    }
    void EndWrite(const RingSpan&) override { mutex.unlock(); }

  private:
    // Under the mutex: the feeder leaves its wait, on the device or on the condition.
    void WakeFeeder() {
        wake.notify_all();
        uint64_t one = 1;
        if (wakeFd >= 0 && write(wakeFd, &one, sizeof one) < 0) {
            // Already signalled past what a counter holds: it wakes anyway.
        }
    }

    void ReadPeriod() {
        snd_pcm_uframes_t buffer = 0;
        snd_pcm_uframes_t period = 0;
        if (pcm == nullptr || snd_pcm_get_params(pcm, &buffer, &period) < 0 || period == 0) {
            period = rate / 20;
        }
        periodFrames = static_cast<uint32_t>(period);
        bufferFrames = static_cast<uint32_t>(buffer > period ? buffer : 4 * period);
        chunk.assign(static_cast<size_t>(periodFrames) * frameBytes, 0);
        // The device wakes the thread once no more than half its buffer is queued: the feed
        // stays well inside the lead the player writes ahead.
        roomFrames = bufferFrames - bufferFrames / 2;
        if (roomFrames < periodFrames) {
            roomFrames = periodFrames;
        }
        // snd_pcm_set_params leaves the start at a full buffer, which this feed (it stops at
        // half) never reaches: a device that keeps time would wait in PREPARED for the
        // timeouts. It starts with the first period instead, also after each recovery.
        snd_pcm_sw_params_t* sw = nullptr;
        if (pcm != nullptr && snd_pcm_sw_params_malloc(&sw) == 0) {
            if (snd_pcm_sw_params_current(pcm, sw) == 0 &&
                snd_pcm_sw_params_set_avail_min(pcm, sw, roomFrames) == 0 &&
                snd_pcm_sw_params_set_start_threshold(pcm, sw, periodFrames) == 0) {
                snd_pcm_sw_params(pcm, sw);
            }
            snd_pcm_sw_params_free(sw);
        }
    }

    // Takes the next period from the ring at the play position and clears it there.
    void TakePeriod() {
        const uint32_t size = static_cast<uint32_t>(ring.size());
        for (size_t i = 0; i < chunk.size();) {
            uint32_t run = size - playCursor;
            if (run > chunk.size() - i) {
                run = static_cast<uint32_t>(chunk.size() - i);
            }
            std::memcpy(chunk.data() + i, ring.data() + playCursor, run);
            std::memset(ring.data() + playCursor, 0, run);
            i += run;
            playCursor = (playCursor + run) % size;
        }
    }

    // Moves the play position on by `frames` of silence (the time without a device).
    void SkipFrames(uint64_t frames) {
        const uint64_t size = ring.size();
        uint64_t bytes = frames * frameBytes;
        if (bytes >= size) {
            std::fill(ring.begin(), ring.end(), 0);
            bytes %= size;
        }
        for (uint64_t i = 0; i < bytes; i++) {
            ring[(playCursor + i) % size] = 0;
        }
        playCursor = static_cast<uint32_t>((playCursor + bytes) % size);
        skippedFrames += frames;
    }

    void Feed() {
        pthread_setname_np(pthread_self(), "fw-sound");
        std::unique_lock<std::mutex> hold(mutex);
        while (!quit) {
            if (!playing) {
                clockStart = Clock::time_point();
                wake.wait(hold);
                continue;
            }
            if (clockStart == Clock::time_point()) {
                clockStart = Clock::now();
                clockFrames = framesFed + skippedFrames;
                if (pcm == nullptr) {
                    lostAt = clockStart; // the time to skip counts from here
                }
            }
            if (pcm == nullptr) {
                wake.wait_for(hold, std::chrono::milliseconds(busy ? BusyRetryMs : ReopenMs));
                if (!quit && playing) {
                    Reopen(hold);
                }
                continue;
            }
            hold.unlock();
            bool ready = WaitForRoom();
            hold.lock();
            if (quit || !playing || pcm == nullptr) {
                continue;
            }
            if (!ready) {
                Lose();
                continue;
            }
            CatchUp();
            TakePeriod();
            hold.unlock();
            bool written = Write(chunk.data(), periodFrames);
            hold.lock();
            if (!written) {
                Lose();
            }
        }
    }

    // Waits until the device has half its buffer free, or the buffer is stopped or released
    // (true: the caller looks again). A device that keeps no time of its own (ALSA's null
    // and file devices take everything at once) is paced by the steady clock instead. Only
    // here does the thread wait on the device: what it then writes fits without blocking.
    bool WaitForRoom() {
        for (;;) {
            snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm);
            if (avail < 0) {
                if (Recover(static_cast<int>(avail)) < 0) {
                    return false;
                }
                continue;
            }
            if (static_cast<snd_pcm_uframes_t>(avail) >= roomFrames) {
                snd_pcm_sframes_t delay = 0;
                bool known = snd_pcm_delay(pcm, &delay) == 0;
                // Once seen playing at its own pace, a device keeps time (just after a
                // recovery it has nothing queued and so no delay).
                keepsTime = keepsTime || (known && delay > 0);
                bool clockless = !keepsTime && known && delay <= 0 && framesFed > bufferFrames;
                if (clockless) {
                    PaceByClock();
                }
                return true;
            }
            switch (PollDevice(1000)) {
            case Waited::Woken:
                return true;
            case Waited::Failed:
                return false;
            case Waited::TimedOut:
                // Queued frames short of the threshold would wait for ever.
                if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED) {
                    snd_pcm_start(pcm);
                }
                break;
            case Waited::Ready:
                break;
            }
        }
    }

    enum class Waited { Ready, TimedOut, Woken, Failed };

    // The device's descriptors and the wake-up counter, for at most `ms`.
    Waited PollDevice(int ms) {
        int count = snd_pcm_poll_descriptors_count(pcm);
        if (count < 0) {
            return Waited::Failed;
        }
        std::vector<pollfd> fds(static_cast<size_t>(count) + 1);
        if (snd_pcm_poll_descriptors(pcm, fds.data(), static_cast<unsigned>(count)) != count) {
            return Waited::Failed;
        }
        fds[count] = {wakeFd, POLLIN, 0};
        int r = poll(fds.data(), fds.size(), ms);
        if (r <= 0) {
            return Waited::TimedOut;
        }
        if (fds[count].revents != 0) {
            uint64_t n = 0;
            if (read(wakeFd, &n, sizeof n) < 0) {
                // Another wait already took it.
            }
            return Waited::Woken;
        }
        unsigned short revents = 0;
        if (snd_pcm_poll_descriptors_revents(pcm, fds.data(), static_cast<unsigned>(count),
                                             &revents) < 0) {
            return Waited::Failed;
        }
        if (revents & POLLERR) {
            // An underrun or a suspension is recovered from; a device that is gone is lost.
            snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm);
            snd_pcm_state_t state = snd_pcm_state(pcm);
            int error = avail < 0                          ? static_cast<int>(avail)
                        : state == SND_PCM_STATE_XRUN      ? -EPIPE
                        : state == SND_PCM_STATE_SUSPENDED ? -ESTRPIPE
                                                           : 0;
            if (error != 0) {
                return Recover(error) < 0 ? Waited::Failed : Waited::Ready;
            }
            if (state != SND_PCM_STATE_RUNNING && state != SND_PCM_STATE_PREPARED) {
                return Waited::Failed;
            }
            // Nothing wrong after all: no spinning on a flag the device keeps raised.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Waited::Ready;
    }

    void PaceByClock() {
        if (clockStart == Clock::time_point()) {
            clockStart = Clock::now();
            clockFrames = framesFed + skippedFrames;
        }
        // Half a buffer ahead of the clock since Play: well inside the player's own lead.
        const double ahead = static_cast<double>(framesFed + skippedFrames - clockFrames) / rate;
        const double lead = static_cast<double>(bufferFrames) / 2 / rate;
        Clock::time_point due =
            clockStart + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(ahead > lead ? ahead - lead : 0.0));
        std::unique_lock<std::mutex> hold(mutex);
        wake.wait_until(hold, due, [this] { return quit || !playing; });
    }

    bool Write(const uint8_t* data, snd_pcm_uframes_t frames) {
        while (frames > 0) {
            snd_pcm_sframes_t n = snd_pcm_writei(pcm, data, frames);
            if (n < 0) {
                if (Recover(static_cast<int>(n)) < 0) {
                    return false;
                }
                continue;
            }
            data += static_cast<size_t>(n) * frameBytes;
            frames -= static_cast<snd_pcm_uframes_t>(n);
            framesFed += static_cast<uint64_t>(n);
        }
        return true;
    }

    int Recover(int error) { return snd_pcm_recover(pcm, error, 1); }

    // Under the mutex. A device that keeps time plays silence while the feed is stopped or
    // starved (a card runs under; a sound server may say nothing). The player keeps to the
    // clock, so once the feed has fallen behind the time since Play, the position moves on
    // to it: what the player wrote for now is heard, a little late, never older music.
    void CatchUp() {
        if (!keepsTime || clockStart == Clock::time_point()) {
            return;
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - clockStart).count();
        const int64_t due = static_cast<int64_t>(elapsed * rate);
        const int64_t done = static_cast<int64_t>(framesFed + skippedFrames - clockFrames);
        if (due - done > static_cast<int64_t>(periodFrames)) {
            SkipFrames(static_cast<uint64_t>(due - done));
        }
    }

    // The device went away: silence until it can be opened again.
    void Lose() {
        snd_pcm_drop(pcm);
        snd_pcm_close(pcm);
        pcm = nullptr;
        lostAt = Clock::now();
        clockStart = Clock::time_point();
    }

    void Reopen(std::unique_lock<std::mutex>& hold) {
        hold.unlock();
        snd_pcm_t* fresh = nullptr;
        Opened opened = OpenPlayback(&fresh);
        if (fresh != nullptr &&
            snd_pcm_set_params(fresh, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED,
                               channels, rate, 1, LatencyUs) < 0) {
            snd_pcm_close(fresh);
            fresh = nullptr;
        }
        hold.lock();
        busy = opened == Opened::Busy;
        if (fresh == nullptr) {
            return;
        }
        pcm = fresh;
        keepsTime = false;
        ReadPeriod();
        double gone = std::chrono::duration<double>(Clock::now() - lostAt).count();
        SkipFrames(static_cast<uint64_t>(gone * rate));
    }

    snd_pcm_t* pcm; // null while the device is gone
    std::vector<uint8_t> ring;
    std::vector<uint8_t> chunk;
    uint32_t frameBytes = 4;
    uint32_t channels = 2;
    uint32_t rate = 44100;
    bool ringClosed = false;
    uint32_t periodFrames = 0;
    uint32_t bufferFrames = 0;
    uint32_t roomFrames = 0; // free frames before a period is written
    std::mutex mutex;
    std::condition_variable wake;
    bool playing = false;
    bool quit = false;
    uint32_t playCursor = 0;
    uint64_t framesFed = 0;
    uint64_t clockFrames = 0;
    Clock::time_point clockStart;
    Clock::time_point lostAt;
    uint64_t skippedFrames = 0; // the position moved on without playing
    bool keepsTime = false;     // the device plays at its own pace (it has a delay)
    bool busy = false;          // the last try found the device held
    int wakeFd = -1;
    std::thread feeder;
};

// ALSA's own reports run to several lines per failed open; the one line below says enough.
void IgnoreAlsaReport(const char*, int, const char*, int, const char*, ...) {}

// Never sleeps on a device another program holds (a hw device without dmix): that is
// "busy", and the device is used blocking only once it is ours.
Opened OpenPlayback(snd_pcm_t** pcm, int* error) {
    *pcm = nullptr;
    if (gate && !gate()) {
        return Opened::Busy;
    }
    int result = snd_pcm_open(pcm, deviceName, SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK);
    if (result == 0 && (result = snd_pcm_nonblock(*pcm, 0)) < 0) {
        snd_pcm_close(*pcm);
    }
    if (result < 0) {
        *pcm = nullptr;
        if (error != nullptr) {
            *error = result;
        }
        return result == -EBUSY ? Opened::Busy : Opened::Failed;
    }
    return Opened::Yes;
}

} // namespace

void SetAlsaPlaybackDevice(const char* name) {
    deviceName = name;
}

void SetAlsaPlaybackGate(std::function<bool()> allowed) {
    gate = std::move(allowed);
}

std::unique_ptr<SoundSink> OpenSoundSink() {
    if (deviceName == nullptr) {
        return nullptr;
    }
    snd_pcm_t* pcm = nullptr;
    snd_lib_error_set_handler(IgnoreAlsaReport);
    int result = 0;
    if (OpenPlayback(&pcm, &result) == Opened::Failed) {
        std::fprintf(stderr, "fernwick: no sound: ALSA device \"%s\": %s\n", deviceName,
                     snd_strerror(result));
        return nullptr;
    }
    return std::make_unique<AlsaSink>(pcm);
}
