#include <cstdlib>
#include <vector>

#include <boost/make_shared.hpp>

#include "audio/fake_sound_device.h"
#include "audio/sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_lookup.h"
#include "platform/tick_counter.h"

// Arbitrary bytes as the music: the player must neither crash nor write outside its ring.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FakeSound fake;
    fake.acceptAnyFormat = true;
    AddTestResource(950, std::vector<unsigned char>(data, data + size));
    {
        boost::shared_ptr<SoundDevice> device = boost::make_shared<SoundDevice>();
        VorbisPlayer player(device, 950);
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
