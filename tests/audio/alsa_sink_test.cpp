// The ALSA sound sink against ALSA's file device (a recording of what it
// plays): a writer that stalls longer than the ring is heard as silence, and no frame is
// ever played twice; the feeding thread wakes about as often as the device takes periods.
// Against a device that keeps time (the tests' clocked plugin): the sound starts at once
// and again at once after an underrun, and closing the ring ends it at once.
#include <alsa/asoundlib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/sound_device.h"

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

// Voluntary and forced context switches of the sink's thread: its wake-ups.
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
    explicit Writer(SoundSink* sink) : sink(sink) {}
    // Writes the stream's frames up to `until` (exclusive) at their places in the ring.
    void WriteUpTo(uint64_t until) {
        while (next < until) {
            uint64_t count = until - next;
            if (count > 2048) {
                count = 2048;
            }
            uint32_t offset = static_cast<uint32_t>(next * FrameBytes % RingBytes);
            RingSpan span;
            ASSERT_TRUE(sink->BeginWrite(offset, static_cast<uint32_t>(count * FrameBytes), &span));
            const uint32_t an = span.firstBytes;
            const uint32_t bn = span.secondBytes;
            int16_t* pa = static_cast<int16_t*>(span.first);
            for (uint32_t i = 0; i < an / FrameBytes; i++) {
                EncodeFrame(next + i, pa + 2 * i);
            }
            int16_t* pb = static_cast<int16_t*>(span.second);
            for (uint32_t i = 0; i < bn / FrameBytes; i++) {
                EncodeFrame(next + an / FrameBytes + i, pb + 2 * i);
            }
            sink->EndWrite(span);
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
    SoundSink* sink;
    uint64_t next = 0;
};

// A folder that is HOME with its own .asoundrc while the test runs.
class AlsaHome {
  public:
    AlsaHome() {
        char name[] = "/tmp/fw-alsa-XXXXXX";
        EXPECT_NE(mkdtemp(name), nullptr);
        folder = name;
        setenv("HOME", folder.c_str(), 1);
        // ALSA's pulse hook (on machines with a sound server) keeps its files here.
        setenv("PULSE_RUNTIME_PATH", (folder + "/pulse").c_str(), 1);
    }
    void Use(const std::string& config) {
        std::ofstream(folder + "/.asoundrc") << config;
        snd_config_update_free_global(); // read again, from this HOME
    }
    ~AlsaHome() { std::filesystem::remove_all(folder); }
    std::string folder;
};

std::vector<int16_t> ReadCapture(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// The first frame at or after `from` that is not silence, or the capture's end.
size_t FirstSound(const std::vector<int16_t>& pcm, size_t from) {
    while (2 * from + 1 < pcm.size() && DecodeFrame(&pcm[2 * from]) < 0) {
        from++;
    }
    return from;
}

double WallNow() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

TEST(AlsaSink, StalledWriterIsSilenceNeverReplay) {
    AlsaHome home;
    const std::string capture = home.folder + "/capture.raw";
    home.Use("pcm.!default { type file; slave.pcm \"null\"; file \"" + capture +
             "\"; format \"raw\" }\npcm.null { type null }\n");

    std::unique_ptr<SoundSink> sink = OpenSoundSink();
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->OpenRing(PcmFormat{2, static_cast<int>(Rate)}, RingBytes));

    Writer writer(sink.get());
    writer.WriteUpTo(LeadFrames);
    Clock::time_point start = Clock::now();
    ASSERT_TRUE(sink->Start());
    writer.Follow(start, 1.0);
    long switches0 = SoundThreadSwitches();
    Clock::time_point stall = Clock::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(1500)); // the stall
    double stalled = std::chrono::duration<double>(Clock::now() - stall).count();
    long switches1 = SoundThreadSwitches();
    writer.SkipTo(start);
    writer.Follow(start, 1.0);
    sink.reset();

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
}

// The device plays what it is given at its own pace, like a sound card: the first sound
// comes within a period or two of Play (not after the feed's timeouts, seconds later), and
// when the feed stalls past the queued frames the device runs under, and sound comes again
// as soon as the feed goes on. The bounds are several times what the device needs and far
// below the seconds of a device left waiting for a full buffer.
TEST(AlsaSink, ClockedDeviceSoundsAtOnceAfterStartAndUnderrun) {
    const char* plugin = std::getenv("FW_CLOCKED_PCM");
    ASSERT_NE(plugin, nullptr) << "FW_CLOCKED_PCM names the clocked test device";
    AlsaHome home;
    const std::string capture = home.folder + "/capture.raw";
    const std::string log = home.folder + "/device.log";
    home.Use("pcm_type.fwclocked { lib \"" + std::string(plugin) +
             "\" }\npcm.!default { type fwclocked; file \"" + capture + "\"; log \"" + log +
             "\" }\n");

    std::unique_ptr<SoundSink> sink = OpenSoundSink();
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->OpenRing(PcmFormat{2, static_cast<int>(Rate)}, RingBytes));

    Writer writer(sink.get());
    writer.WriteUpTo(LeadFrames);
    Clock::time_point start = Clock::now();
    const double played = WallNow();
    ASSERT_TRUE(sink->Start());
    writer.Follow(start, 1.0);
    // The feed stalls: it cannot take the ring while the writer holds it.
    RingSpan held;
    ASSERT_TRUE(sink->BeginWrite(0, FrameBytes, &held));
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    const double resumed = WallNow();
    sink->EndWrite(held);
    writer.SkipTo(start);
    writer.Follow(start, 1.0);
    Clock::time_point released = Clock::now();
    sink->CloseRing();
    const double releaseS = SecondsSince(released);
    sink.reset();

    std::ifstream events(log);
    std::string what;
    double when = 0;
    double origin = 0;
    int underruns = 0;
    while (events >> what >> when) {
        origin = what == "origin" ? when : origin;
        underruns += what == "xrun";
    }
    ASSERT_GT(origin, 0) << "the device never started";
    std::vector<int16_t> pcm = ReadCapture(capture);
    const double first = origin + static_cast<double>(FirstSound(pcm, 0)) / Rate - played;
    const size_t atResume = static_cast<size_t>((resumed - origin) * Rate);
    const double again = static_cast<double>(FirstSound(pcm, atResume)) / Rate + origin - resumed;
    std::printf("clocked device: first sound %.3f s after Play, %d underruns, sound again %.3f s "
                "after the feed went on, closing took %.3f s\n",
                first, underruns, again, releaseS);
    EXPECT_LT(first, 1.0);
    EXPECT_GE(underruns, 1) << "the stall did not run the device under";
    EXPECT_LT(again, 1.0);
    EXPECT_LT(releaseS, 0.5);
}

} // namespace
