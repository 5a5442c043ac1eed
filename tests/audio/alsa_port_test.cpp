// The ALSA port of the sound buffer against ALSA's file device (a recording of what it
// plays): a writer that stalls longer than the ring is heard as silence, and no frame is
// ever played twice; the feeding thread wakes about as often as the device takes periods.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "audio/direct_sound.h"

namespace {

constexpr uint32_t Rate = 44100;
constexpr uint32_t FrameBytes = 4;
constexpr uint32_t RingBytes = 60000; // the player's ring: 340 ms
constexpr uint32_t LeadFrames = Rate * 272 / 1000;

using Clock = std::chrono::steady_clock;

// Each frame says which frame of the stream it is: 15 bits on the left, 15 on the right,
// each plus one so that no written frame is silence.
void EncodeFrame(uint64_t n, int16_t* out) {
    out[0] = static_cast<int16_t>((n & 0x7fff) + 1);
    out[1] = static_cast<int16_t>(((n >> 15) & 0x7fff) + 1);
}

int64_t DecodeFrame(const int16_t* in) {
    if (in[0] == 0 && in[1] == 0) {
        return -1;
    }
    return (in[0] - 1) | (static_cast<int64_t>(in[1] - 1) << 15);
}

// Voluntary and forced context switches of the port's thread: its wake-ups.
long SoundThreadSwitches() {
    DIR* tasks = opendir("/proc/self/task");
    long total = -1;
    while (dirent* e = tasks ? readdir(tasks) : nullptr) {
        std::string dir = std::string("/proc/self/task/") + e->d_name;
        std::ifstream comm(dir + "/comm");
        std::string name;
        if (!std::getline(comm, name) || name != "fw-sound") {
            continue;
        }
        std::ifstream status(dir + "/status");
        std::string line;
        total = 0;
        while (std::getline(status, line)) {
            if (line.find("ctxt_switches:") != std::string::npos) {
                total += std::atol(line.substr(line.find(':') + 1).c_str());
            }
        }
    }
    if (tasks) {
        closedir(tasks);
    }
    return total;
}

class Writer {
  public:
    explicit Writer(SoundBufferPort* buffer) : buffer(buffer) {}
    // Writes the stream's frames up to `until` (exclusive) at their places in the ring.
    void WriteUpTo(uint64_t until) {
        while (next < until) {
            uint64_t count = until - next;
            if (count > 2048) {
                count = 2048;
            }
            uint32_t offset = static_cast<uint32_t>(next * FrameBytes % RingBytes);
            void* a = nullptr;
            void* b = nullptr;
            uint32_t an = 0;
            uint32_t bn = 0;
            ASSERT_EQ(buffer->Lock(offset, static_cast<uint32_t>(count * FrameBytes), &a, &an, &b,
                                   &bn, 0),
                      SoundOk);
            int16_t* pa = static_cast<int16_t*>(a);
            for (uint32_t i = 0; i < an / FrameBytes; i++) {
                EncodeFrame(next + i, pa + 2 * i);
            }
            int16_t* pb = static_cast<int16_t*>(b);
            for (uint32_t i = 0; i < bn / FrameBytes; i++) {
                EncodeFrame(next + an / FrameBytes + i, pb + 2 * i);
            }
            buffer->Unlock(a, an, b, bn);
            next += count;
        }
    }
    // Keeps the lead the player keeps, for `seconds`, from the stream's start `start`.
    void Follow(Clock::time_point start, double seconds) {
        Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                   std::chrono::duration<double>(seconds));
        while (Clock::now() < end) {
            double t = std::chrono::duration<double>(Clock::now() - start).count();
            uint64_t due = static_cast<uint64_t>(t * Rate) + LeadFrames;
            if (next < due) {
                WriteUpTo(due);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    // After a stall the player moves on to what is due now.
    void SkipTo(Clock::time_point start) {
        double t = std::chrono::duration<double>(Clock::now() - start).count();
        next = static_cast<uint64_t>(t * Rate);
    }

  private:
    SoundBufferPort* buffer;
    uint64_t next = 0;
};

TEST(AlsaPort, StalledWriterIsSilenceNeverReplay) {
    char folder[] = "/tmp/fw-alsa-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string capture = std::string(folder) + "/capture.raw";
    {
        std::ofstream rc(std::string(folder) + "/.asoundrc");
        rc << "pcm.!default { type file; slave.pcm \"null\"; file \"" << capture
           << "\"; format \"raw\" }\npcm.null { type null }\n";
    }
    setenv("HOME", folder, 1);

    DirectSoundPort* device = nullptr;
    ASSERT_EQ(CreateDirectSound8(nullptr, &device, nullptr), SoundOk);
    SoundFormat format = {WaveFormatPcm, 2, Rate, Rate * FrameBytes, FrameBytes, 16, 0};
    SoundBufferDesc desc = {36, 0, RingBytes, 0, &format, {}};
    SoundBufferPort* buffer = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), SoundOk);

    Writer writer(buffer);
    writer.WriteUpTo(LeadFrames);
    Clock::time_point start = Clock::now();
    ASSERT_EQ(buffer->Play(0, 0, DsbplayLooping), SoundOk);
    writer.Follow(start, 1.0);
    long switches0 = SoundThreadSwitches();
    Clock::time_point stall = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the stall
    double stalled = std::chrono::duration<double>(Clock::now() - stall).count();
    long switches1 = SoundThreadSwitches();
    writer.SkipTo(start);
    writer.Follow(start, 1.0);
    buffer->Release();
    device->Release();

    ASSERT_GE(switches0, 0) << "no thread named fw-sound";
    double wakeups = (switches1 - switches0) / stalled;
    std::printf("sound thread: %ld wake-ups in %.2f s, %.1f a second\n", switches1 - switches0,
                stalled, wakeups);
    EXPECT_LE(wakeups, 35.0);

    std::ifstream in(capture, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t frames = bytes.size() / FrameBytes;
    const int16_t* pcm = reinterpret_cast<const int16_t*>(bytes.data());
    int64_t last = -1;
    size_t longestSilence = 0;
    size_t silence = 0;
    size_t heard = 0;
    for (size_t i = 0; i < frames; i++) {
        int64_t n = DecodeFrame(pcm + 2 * i);
        if (n < 0) {
            silence++;
            continue;
        }
        if (silence > longestSilence && heard > 0) {
            longestSilence = silence;
        }
        silence = 0;
        ASSERT_GT(n, last) << "frame " << n << " played again at " << i << " (after " << last
                           << ")";
        last = n;
        heard++;
    }
    std::printf("captured %zu frames: %zu of the stream, longest silence %.2f s\n", frames, heard,
                static_cast<double>(longestSilence) / Rate);
    // Before and after the stall the stream is heard; in between, silence of about the stall
    // less the lead that was written.
    EXPECT_GT(heard, Rate * 3 / 2);
    EXPECT_GT(longestSilence, static_cast<size_t>(Rate * (stalled - 0.4) * 0.8));
    std::remove(capture.c_str());
    std::remove((std::string(folder) + "/.asoundrc").c_str());
    rmdir(folder);
}

} // namespace
