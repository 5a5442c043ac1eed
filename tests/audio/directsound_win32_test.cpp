// The real DirectSound device under Wine. With the session's sound output captured to a file
// (FW_AUDIO_FILE) the music must arrive there, in order across a failed status read; without
// a sound device all stays silent.
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include "audio/sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_lookup.h"
#include "gfx/resource_stream.h"
#include "tests/audio/capture_match.h"

namespace {

const int MusicId = 130;

// Wine mixes into the captured file as 32-bit float stereo at 48000 Hz (measured). The file
// output is not paced by a clock, so it holds more samples than real time would give; the
// check therefore looks for short stretches of the music, not for one continuous copy.
const double CaptureRate = 48000;
const int CaptureChannels = 2;

HWND MakeActiveWindow() {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "FernwickAudioTest";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "FernwickAudioTest", "audio", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 320, 240, nullptr, nullptr, wc.hInstance, nullptr);
    SetForegroundWindow(window);
    SetActiveWindow(window);
    return window;
}

void Pump() {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// The device's sink, with status reads that fail on request.
class FlakyStatusSink final : public SoundSink {
  public:
    explicit FlakyStatusSink(SoundSink* real) : real(real) {}

    bool OpenRing(const PcmFormat& format, uint32_t bytes) override {
        return real->OpenRing(format, bytes);
    }
    void CloseRing() override { real->CloseRing(); }
    SinkStatus Status() override {
        if (failures > 0) {
            --failures;
            return SinkStatus::Unknown;
        }
        return real->Status();
    }
    bool Start() override {
        ++plays;
        return real->Start();
    }
    void Stop() override { real->Stop(); }
    void SetPlayPosition(uint32_t offset) override { real->SetPlayPosition(offset); }
    bool Recover() override { return real->Recover(); }
    bool BeginWrite(uint32_t offset, uint32_t bytes, RingSpan* span) override {
        return real->BeginWrite(offset, bytes, span);
    }
    void EndWrite(const RingSpan& span) override { real->EndWrite(span); }

    SoundSink* real;
    int failures = 0;
    int plays = 0;
};

// Updates at about 30 frames a second, as the saver does.
void PlayFor(VorbisPlayer& player, DWORD ms) {
    DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        Pump();
        player.Update(0.033f);
        Sleep(33);
    }
}

std::string WindowsPath(const std::string& unixPath) {
    std::string path = "Z:" + unixPath;
    for (char& c : path) {
        if (c == '/') {
            c = '\\';
        }
    }
    return path;
}

std::vector<unsigned char> ReadUnixFile(const std::string& unixPath) {
    std::string path = WindowsPath(unixPath);
    std::vector<unsigned char> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return bytes;
    }
    unsigned char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(f);
    return bytes;
}

// The left channel of the first seconds of the music, decoded by libvorbisfile.
std::vector<float> MusicLeft(double seconds, long* rate) {
    std::vector<float> left;
    ResourceBytes music = LookupImageResource(MusicId);
    FILE* f = std::tmpfile();
    std::fwrite(music.data, 1, music.size, f);
    std::fseek(f, 0, SEEK_SET);
    OggVorbis_File vf;
    if (ov_open(f, &vf, nullptr, 0) != 0) {
        std::fclose(f);
        return left;
    }
    *rate = ov_info(&vf, -1)->rate;
    const size_t want = static_cast<size_t>(seconds * *rate);
    int section = 0;
    float** pcm = nullptr;
    long n;
    while (left.size() < want && (n = ov_read_float(&vf, &pcm, 4096, &section)) != 0) {
        for (long i = 0; i < n; ++i) {
            left.push_back(pcm[0][i]);
        }
    }
    ov_clear(&vf);
    return left;
}

// The size of the captured file once it has stopped growing: the same over three looks
// 100 ms apart. -1 when it is still growing after ten seconds.
long long SettledSize(const std::string& unixPath) {
    const std::string path = WindowsPath(unixPath);
    long long last = -1;
    int same = 0;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 10000; Sleep(100)) {
        WIN32_FILE_ATTRIBUTE_DATA data;
        long long size = -1;
        if (GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) {
            size = (static_cast<long long>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
        }
        same = size == last ? same + 1 : 0;
        last = size;
        if (same == 2) {
            return size;
        }
    }
    return -1;
}

TEST(DirectSound, TheMusicReachesTheSoundOutput) {
    const char* capture = std::getenv("FW_AUDIO_FILE");
    ASSERT_NE(nullptr, capture) << "FW_AUDIO_FILE is not set: this test needs the session's "
                                   "sound output captured to that file";
    ASSERT_GT(LookupImageResource(MusicId).size, 0u) << "the build has no music";
    HWND window = MakeActiveWindow();
    ASSERT_NE(nullptr, window);
    Pump();
    const DWORD playMs = 3000;
    {
        boost::shared_ptr<SoundDevice> device = boost::make_shared<SoundDevice>();
        ASSERT_TRUE(device->ready);
        ASSERT_NE(nullptr, device->sink);
        VorbisPlayer player(device, [] { return OpenResourceStream(MusicId); });
        ASSERT_EQ(3, player.headerCount);
        ASSERT_TRUE(player.ringOpen);
        EXPECT_FALSE(player.IsPlaying());
        player.Restart(false);
        EXPECT_GT(player.bytesWritten, 48000);
        EXPECT_FALSE(player.IsPlaying());
        PlayFor(player, playMs / 2);
        // One failed status read halfway, seen by IsPlaying and by Update: no news, so the
        // music goes on where it is.
        std::unique_ptr<SoundSink> real = std::move(device->sink);
        FlakyStatusSink* flaky = new FlakyStatusSink(real.get());
        device->sink.reset(flaky);
        const int playedBefore = player.bytesPlayed;
        ASSERT_GT(playedBefore, 100000);
        flaky->failures = 1;
        EXPECT_TRUE(player.IsPlaying());
        flaky->failures = 1;
        player.Update(0.033f);
        EXPECT_EQ(0, flaky->failures);
        EXPECT_GE(player.bytesPlayed, playedBefore);
        PlayFor(player, playMs - playMs / 2);
        EXPECT_EQ(0, flaky->plays);
        device->sink = std::move(real);
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_EQ(1, player.state);
        EXPECT_GT(player.bytesPlayed, 400000);
    }
    // Releasing the buffer and the device closes the output, which flushes the file.
    DestroyWindow(window);
    const long long settled = SettledSize(capture);
    ASSERT_GT(settled, 0) << "the captured file is missing, empty or still growing";

    std::vector<unsigned char> bytes = ReadUnixFile(capture);
    std::vector<float> captured;
    for (size_t i = 0; i + 4 * CaptureChannels <= bytes.size(); i += 4 * CaptureChannels) {
        float v;
        std::memcpy(&v, &bytes[i], 4);
        captured.push_back(v);
    }
    long musicRate = 0;
    std::vector<float> decoded = MusicLeft(playMs / 1000.0 + 1.5, &musicRate);
    ASSERT_GT(musicRate, 0);
    std::vector<float> music = Resample(decoded, static_cast<double>(musicRate), CaptureRate);
    ASSERT_FALSE(music.empty());

    // Stretches of 50 ms across the capture, each looked up in the music.
    const size_t window50 = static_cast<size_t>(CaptureRate / 20);
    int audible = 0;
    std::vector<double> when;
    std::vector<double> where;
    for (size_t at = 0; at + window50 <= captured.size(); at += window50 * 4) {
        double energy = 0;
        for (size_t i = 0; i < window50; ++i) {
            energy += captured[at + i] * captured[at + i];
        }
        if (energy / window50 < 1e-6) {
            continue;
        }
        ++audible;
        Match m = FindInMusic(captured, at, window50, music);
        if (m.correlation > 0.9) {
            when.push_back(static_cast<double>(at));
            where.push_back(m.position / CaptureRate);
        }
    }
    // Stretches come back more than once, but later in the file means later in the music.
    const double n = static_cast<double>(when.size());
    double mw = 0, mp = 0;
    for (size_t i = 0; i < when.size(); ++i) {
        mw += when[i] / n;
        mp += where[i] / n;
    }
    double sww = 0, spp = 0, swp = 0;
    for (size_t i = 0; i < when.size(); ++i) {
        sww += (when[i] - mw) * (when[i] - mw);
        spp += (where[i] - mp) * (where[i] - mp);
        swp += (when[i] - mw) * (where[i] - mp);
    }
    const double trend = (sww > 0 && spp > 0) ? swp / std::sqrt(sww * spp) : 0;
    const double first = where.empty() ? 0 : *std::min_element(where.begin(), where.end());
    const double last = where.empty() ? 0 : *std::max_element(where.begin(), where.end());
    std::printf("captured %zu frames: %d audible stretches, %zu found in the music from %.2f s "
                "to %.2f s, trend %.3f\n",
                captured.size(), audible, when.size(), first, last, trend);
    ASSERT_GT(audible, 20) << "the captured output is silent";
    EXPECT_GE(static_cast<int>(when.size()), audible * 8 / 10);
    EXPECT_GT(trend, 0.9);
    EXPECT_LT(first, 1.0);
    EXPECT_GT(last, playMs / 1000.0 - 0.5);
}

TEST(DirectSound, WithoutASoundDeviceEverythingIsSilentAndSafe) {
    ASSERT_EQ(nullptr, std::getenv("FW_AUDIO_FILE")) << "runs in a session without a sound device";
    HWND window = MakeActiveWindow();
    boost::shared_ptr<SoundDevice> device = boost::make_shared<SoundDevice>();
    EXPECT_FALSE(device->ready);
    EXPECT_EQ(nullptr, device->sink);
    VorbisPlayer player(device, [] { return OpenResourceStream(MusicId); });
    EXPECT_EQ(nullptr, player.reader);
    EXPECT_FALSE(player.ringOpen);
    EXPECT_FALSE(player.IsPlaying());
    player.Restart(false);
    EXPECT_EQ(0, player.state);
    PlayFor(player, 300);
    EXPECT_FALSE(player.IsPlaying());
    DestroyWindow(window);
}

} // namespace
