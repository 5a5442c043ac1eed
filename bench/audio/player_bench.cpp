// Decodes the whole music twice in one run: through the player into a ring in memory, with the
// tick counter moved as far ahead per update as the lead allows, and through libvorbisfile
// into memory. Prints both times and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include <boost/make_shared.hpp>
#include <vorbis/vorbisfile.h>

#include "audio/sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_lookup.h"
#include "gfx/resource_stream.h"
#include "seams/tick_counter.h"

namespace {

// A sink that is only memory: the ring plays as soon as it is started.
class MemorySink final : public SoundSink {
  public:
    bool OpenRing(const PcmFormat&, uint32_t bytes) override {
        ring.assign(bytes, 0);
        return true;
    }
    void CloseRing() override { ring.clear(); }
    SinkStatus Status() override { return playing ? SinkStatus::Playing : SinkStatus::Stopped; }
    bool Start() override { return playing = true; }
    void Stop() override { playing = false; }
    void SetPlayPosition(uint32_t) override {}
    bool Recover() override { return true; }
    bool BeginWrite(uint32_t offset, uint32_t bytes, RingSpan* span) override {
        const uint32_t size = static_cast<uint32_t>(ring.size());
        if (offset >= size || bytes > size) {
            return false;
        }
        uint32_t first = bytes < size - offset ? bytes : size - offset;
        *span = RingSpan{ring.data() + offset, first, first < bytes ? ring.data() : nullptr,
                         bytes - first};
        return true;
    }
    void EndWrite(const RingSpan&) override {}

  private:
    std::vector<uint8_t> ring;
    bool playing = false;
};

std::unique_ptr<SoundSink> OpenMemorySink() {
    return std::make_unique<MemorySink>();
}

struct Memory {
    const unsigned char* data;
    size_t size;
    size_t position;
};

size_t Read(void* out, size_t size, size_t count, void* source) {
    Memory* m = static_cast<Memory*>(source);
    size_t want = size * count;
    if (want > m->size - m->position) {
        want = m->size - m->position;
    }
    std::memcpy(out, m->data + m->position, want);
    m->position += want;
    return size ? want / size : 0;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    Memory* m = static_cast<Memory*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? m->position : m->size;
    if (base + offset < 0 || base + offset > static_cast<ogg_int64_t>(m->size)) {
        return -1;
    }
    m->position = static_cast<size_t>(base + offset);
    return 0;
}

long Tell(void* source) {
    return static_cast<long>(static_cast<Memory*>(source)->position);
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

static double PlayerRun(int musicId, long long* bytes, int* updates) {
    // 250 ms per update stays inside the 45000-byte refill lead at 44100 Hz stereo.
    SetSoundSinkFactory(OpenMemorySink);
    auto start = std::chrono::steady_clock::now();
    boost::shared_ptr<SoundDevice> device = boost::make_shared<SoundDevice>();
    VorbisPlayer player(device, [musicId] { return OpenResourceStream(musicId); });
    *updates = 0;
    player.Restart(false);
    while (player.state == 1) {
        player.Update(0.25f);
        AdvanceTickCount(250);
        ++*updates;
    }
    *bytes = player.bytesWritten;
    SetSoundSinkFactory(nullptr);
    return Seconds(start);
}

static double ReferenceRun(const ResourceBytes& music, size_t* bytes) {
    auto start = std::chrono::steady_clock::now();
    Memory source{static_cast<const unsigned char*>(music.data), music.size, 0};
    OggVorbis_File vf;
    std::vector<char> pcm;
    if (ov_open_callbacks(&source, &vf, nullptr, 0, ov_callbacks{Read, Seek, nullptr, Tell}) != 0) {
        return -1;
    }
    pcm.reserve(static_cast<size_t>(ov_pcm_total(&vf, -1)) * ov_info(&vf, -1)->channels * 2);
    char chunk[16384];
    int section = 0;
    long got = 0;
    while ((got = ov_read(&vf, chunk, sizeof chunk, 0, 2, 1, &section)) != 0) {
        if (got > 0) {
            pcm.insert(pcm.end(), chunk, chunk + got);
        }
    }
    ov_clear(&vf);
    *bytes = pcm.size();
    return Seconds(start);
}

int main() {
    const int musicId = 130;
    ResourceBytes music = LookupImageResource(musicId);
    if (music.size == 0) {
        std::printf("no music resource %d in this build\n", musicId);
        return 1;
    }

    // Best of three runs each, alternating, so that a busy machine disturbs both alike.
    double playerTime = 1e30;
    double referenceTime = 1e30;
    long long playerBytes = 0;
    size_t referenceBytes = 0;
    int updates = 0;
    for (int run = 0; run < 3; ++run) {
        playerTime = std::min(playerTime, PlayerRun(musicId, &playerBytes, &updates));
        double t = ReferenceRun(music, &referenceBytes);
        if (t < 0) {
            std::printf("libvorbisfile cannot open the music\n");
            return 1;
        }
        referenceTime = std::min(referenceTime, t);
    }

    std::printf("music: %u bytes of Ogg Vorbis\n", music.size);
    std::printf("player (memory ring, %d updates): %lld PCM bytes in %.3f s\n", updates,
                playerBytes, playerTime);
    std::printf("libvorbisfile into memory:      %zu PCM bytes in %.3f s\n", referenceBytes,
                referenceTime);
    std::printf("ratio player / libvorbisfile: %.2f\n", playerTime / referenceTime);
    return 0;
}
