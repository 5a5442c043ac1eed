// The music of the scene through a recording sound device: started at the first change of
// the local second, and started again at the first second change after it has ended.
#include <algorithm>

#include <gtest/gtest.h>

#include "tests/audio/fake_sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_lookup.h"
#include "scene/scene.h"
#include "tests/audio/test_streams.h"
#include "hosts/offscreen/scene_runner.h"

namespace {

// The scene of the runner alive now.
Scene& TheScene() {
    return SceneRunner::Active()->scene;
}

int Restarts(const FakeSoundBuffer* b) {
    return static_cast<int>(std::count(b->calls.begin(), b->calls.end(), "SetCurrentPosition 0"));
}

TEST(SceneMusic, StartsAtFirstSecondChangeAndAgainAfterItEnds) {
    FakeSound fake;
    StreamOptions one;
    one.frames = 44100; // one second of music
    AddTestResource(130, EncodeStream(one));
    {
        SceneRunner r(64, 48, LocalTime{9, 5, 10});
        r.Frame();
        FakeSoundBuffer* buffer = fake.buffer();
        ASSERT_NE(buffer, nullptr);
        EXPECT_EQ(Restarts(buffer), 0);
        EXPECT_FALSE(buffer->playing);

        while (TheScene().lastSecond == 10) {
            r.Frame();
        }
        EXPECT_EQ(Restarts(buffer), 1); // second 11: armed
        EXPECT_FALSE(buffer->playing);
        r.Frame();
        EXPECT_TRUE(buffer->playing); // the next frame starts it

        // Run until the player finds the end of the music.
        while (TheScene().musicPlayer->state == 1 && r.elapsed < 5) {
            r.Frame();
        }
        ASSERT_EQ(TheScene().musicPlayer->state, 0);
        EXPECT_FALSE(buffer->playing);
        int ended = TheScene().lastSecond;
        EXPECT_EQ(Restarts(buffer), 1);
        while (TheScene().lastSecond == ended) {
            EXPECT_EQ(Restarts(buffer), 1) << "restarted before the second changed";
            r.Frame();
        }
        EXPECT_EQ(Restarts(buffer), 2);
        EXPECT_EQ(TheScene().musicPlayer->state, 1);
        r.Frame();
        EXPECT_TRUE(buffer->playing);
    }
    ClearTestResources();
}

TEST(SceneMusic, WithoutDeviceTheSceneRunsSilently) {
    SceneRunner r(64, 48, LocalTime{9, 5, 58});
    r.RunFor(3.0);
    EXPECT_TRUE(TheScene().Built());
    EXPECT_FALSE(TheScene().soundDevice->ready);
    EXPECT_FALSE(TheScene().musicPlayer->IsPlaying());
}

} // namespace
