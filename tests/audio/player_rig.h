#pragma once

#include <memory>

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include "tests/audio/fake_sound_device.h"
#include "audio/sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_lookup.h"
#include "gfx/resource_stream.h"
#include "seams/tick_counter.h"
#include "tests/audio/test_streams.h"

// A player on the recording fake device, and the checks every test makes of the ring.
class PlayerRig : public ::testing::Test {
  protected:
    void SetUp() override { SetTickCount(5000); }
    void TearDown() override {
        if (FakeSoundBuffer* ring = fake.buffer()) {
            EXPECT_EQ(0, ring->outsideWrites);
            for (const FakeLock& lock : ring->locks) {
                EXPECT_LT(lock.offset, ring->ring.size());
                EXPECT_LE(lock.bytes, ring->ring.size());
            }
        }
        player.reset();
        device.reset();
        ClearTestResources();
    }

    VorbisPlayer& Make(int resourceId) {
        device = boost::make_shared<SoundDevice>();
        player = std::make_unique<VorbisPlayer>(
            device, [resourceId] { return OpenResourceStream(static_cast<uint16_t>(resourceId)); });
        return *player;
    }

    FakeSoundBuffer& Ring() { return *fake.buffer(); }

    // Updates every stepMs until the player goes idle; returns the number of updates.
    int PlayToEnd(uint32_t stepMs, int maxUpdates = 200000) {
        int updates = 0;
        while (player->state == 1 && updates < maxUpdates) {
            player->Update(stepMs / 1000.0f);
            AdvanceTickCount(stepMs);
            ++updates;
        }
        return updates;
    }

    // The PCM handed to the ring so far, as samples.
    std::vector<int16_t> Written() {
        const std::vector<uint8_t>& bytes = Ring().written;
        const int16_t* p = reinterpret_cast<const int16_t*>(bytes.data());
        return std::vector<int16_t>(p, p + bytes.size() / 2);
    }

    FakeSound fake;
    boost::shared_ptr<SoundDevice> device;
    std::unique_ptr<VorbisPlayer> player;
};

// Index of the first differing sample over the common length, or -1.
inline long FirstDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b,
                            size_t offsetInB = 0) {
    size_t n = a.size();
    if (b.size() - offsetInB < n) {
        n = b.size() - offsetInB;
    }
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[offsetInB + i]) {
            return static_cast<long>(i);
        }
    }
    return -1;
}
