#include <cstdio>
#include <cstdlib>
#include <vector>

#include <boost/make_shared.hpp>
#include <ogg/ogg.h>

#include "tests/audio/fake_sound_device.h"
#include "audio/sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_lookup.h"
#include "gfx/resource_stream.h"
#include "seams/tick_counter.h"

namespace {

// How many inputs got as far as the decoder (its headers accepted, the ring made), and
// how many of those put sound into the ring; printed when the run ends. A run in which
// none reached the decoder tested nothing of it (a broken seed corpus, a resource the
// player never finds) and fails.
long inputs = 0;
long decoded = 0;
long sounded = 0;

void PrintReach() {
    std::fprintf(stderr,
                 "player_fuzzer: %ld of %ld inputs reached decoding, %ld of them gave sound\n",
                 decoded, inputs, sounded);
    if (decoded == 0) {
        std::fprintf(stderr, "player_fuzzer: FAIL: no input reached the decoder\n");
        std::fflush(stderr);
        std::_Exit(1);
    }
}

// Sets the checksum of every whole Ogg page, so that a changed byte in a page reaches the
// decoder instead of making the page one that the reader drops.
void FixPageChecksums(std::vector<unsigned char>& bytes) {
    size_t i = 0;
    while (i + 27 <= bytes.size()) {
        unsigned char* p = bytes.data() + i;
        if (p[0] != 'O' || p[1] != 'g' || p[2] != 'g' || p[3] != 'S') {
            ++i;
            continue;
        }
        const size_t headerBytes = 27 + size_t(p[26]);
        if (i + headerBytes > bytes.size()) {
            break;
        }
        size_t bodyBytes = 0;
        for (size_t s = 0; s < p[26]; ++s) {
            bodyBytes += p[27 + s];
        }
        if (i + headerBytes + bodyBytes > bytes.size()) {
            break;
        }
        ogg_page page;
        page.header = p;
        page.header_len = static_cast<long>(headerBytes);
        page.body = p + headerBytes;
        page.body_len = static_cast<long>(bodyBytes);
        ogg_page_checksum_set(&page);
        i += headerBytes + bodyBytes;
    }
}

} // namespace

// Arbitrary bytes as the music: the player must neither crash nor write outside its ring.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (inputs++ == 0) {
        std::atexit(PrintReach);
    }
    FakeSound fake;
    fake.acceptAnyFormat = true;
    std::vector<unsigned char> music(data, data + size);
    FixPageChecksums(music);
    AddTestResource(950, music);
    {
        boost::shared_ptr<SoundDevice> device = boost::make_shared<SoundDevice>();
        VorbisPlayer player(device, [] { return OpenResourceStream(950); });
        SetTickCount(0xFFFFF000u);
        player.Restart(false);
        for (int i = 0; i < 40; ++i) {
            player.Update(0.04f);
            AdvanceTickCount(i % 7 == 6 ? 400 : 40);
        }
        player.Restart(true);
        for (int i = 0; i < 20; ++i) {
            player.Update(0.04f);
            AdvanceTickCount(150);
        }
        player.IsPlaying();
    }
    if (FakeSoundBuffer* ring = fake.buffer()) {
        ++decoded;
        for (uint8_t b : ring->written) {
            if (b != 0) {
                ++sounded;
                break;
            }
        }
        if (ring->outsideWrites != 0) {
            std::abort();
        }
        for (const FakeLock& lock : ring->locks) {
            if (lock.offset >= ring->ring.size() || lock.bytes > ring->ring.size()) {
                std::abort();
            }
        }
    }
    ClearTestResources();
    return 0;
}
