// The whole scene and its music driven through a long simulated run: frame steps between
// 34 and 100 ms, the local clock following them, the music ending and starting again.
// After setup the heap must not grow and frames must not allocate; at every minute the
// markers and the figures must be where the clock says they are.
#include <cstdlib>
#include <malloc.h>

#include <gtest/gtest.h>

#include "tests/audio/fake_sound_device.h"
#include "audio/vorbis_player.h"
#include "gfx/resource_lookup.h"
#include "scene/local_clock.h"
#include "scene/scene.h"
#include "tests/audio/test_streams.h"
#include "tests/soak/malloc_counter.h"
#include "hosts/offscreen/scene_runner.h"

namespace {

// The scene of the runner alive now.
Scene& TheScene() {
    return SceneRunner::Active()->scene;
}

// Simulated seconds of the run after the warm-up (FW_SOAK_SECONDS, default half an hour),
// of the warm-up (FW_SOAK_WARMUP, default a whole minute and a quarter) and of the music
// (FW_SOAK_MUSIC_SECONDS, default fifty). A short run names the least it must see:
// FW_SOAK_MIN_MINUTES checked minutes and FW_SOAK_MIN_RESTARTS restarts of the music.
int EnvSeconds(const char* name, int fallback) {
    const char* text = std::getenv(name);
    int seconds = text ? std::atoi(text) : fallback;
    return seconds > 0 ? seconds : fallback;
}

// The frame number (1-based) a sprite shows now.
int ShownFrame(const AnimSprite& sprite) {
    const std::vector<AnimStep>& steps = *sprite.selectedSteps;
    return steps.empty() ? 0 : steps[sprite.currentStep].frameIndex + 1;
}

// Steps that wander over the host's whole range, the same every run.
float NextStep(unsigned* seed) {
    *seed = *seed * 1103515245u + 12345u;
    return (34 + (*seed >> 16) % 67) / 1000.0f;
}

TEST(SceneSoak, LongRunKeepsClockStateAndMemoryFlat) {
    FakeSound fake;
    StreamOptions music;
    const int musicSeconds = EnvSeconds("FW_SOAK_MUSIC_SECONDS", 50);
    music.frames = 44100 * musicSeconds; // many ends and restarts in the run
    music.quality = 0.1f;
    AddTestResource(130, EncodeStream(music));
    {
        // Start just before a minute so that every checked minute is a whole one.
        SceneRunner r(64, 48, LocalTime{23, 58, 50});
        r.Frame();
        ASSERT_TRUE(TheScene().Built());
        unsigned seed = 7;
        // Warm up over one whole minute: every path (music start, sweeps, every figure) ran.
        while (r.elapsed < EnvSeconds("FW_SOAK_WARMUP", 75)) {
            r.frameStep = NextStep(&seed);
            r.Frame();
        }
        // The fake's own recording would grow the heap: keep only its checks.
        fake.buffer()->recordCalls = false;
        fake.buffer()->keepWritten = false;

        struct mallinfo2 before = mallinfo2();
        size_t allocationsBefore = AllocationCount();
        int restarts = 0;
        int minutesChecked = 0;
        int lastCheckedMinute = -1;
        const int runSeconds = EnvSeconds("FW_SOAK_SECONDS", 30 * 60);
        const double end = r.elapsed + runSeconds;
        // Fifty seconds of music plus up to a second of pause: at least one restart a minute.
        const int minMinutes = EnvSeconds("FW_SOAK_MIN_MINUTES", runSeconds / 60 - 1);
        const int minRestarts = EnvSeconds("FW_SOAK_MIN_RESTARTS", runSeconds / 60);
        ASSERT_GE(minMinutes, 1) << "a run this short checks no minute: set FW_SOAK_MIN_MINUTES";
        ASSERT_GE(minRestarts, 1) << "a run this short sees no restart: set FW_SOAK_MIN_RESTARTS";

        while (r.elapsed < end) {
            r.frameStep = NextStep(&seed);
            // Only a restart takes the written count back; the end and the restart after it
            // can fall in the same frame.
            int writtenBefore = TheScene().musicPlayer->bytesWritten;
            r.Frame();
            restarts += TheScene().musicPlayer->bytesWritten < writtenBefore;
            LocalTime now = ReadLocalTime();
            // At second 14 every animation of the minute so far has run out, even at one
            // step per 100 ms frame: the figure of second 0 takes 126 steps.
            if (now.second == 14 && now.minute != lastCheckedMinute) {
                lastCheckedMinute = now.minute;
                minutesChecked++;
                for (int i = 0; i < MarkerCount; i++) {
                    int expected = i <= 13 ? 11 : 1;
                    if (i == 14) {
                        continue; // lighting up right now
                    }
                    ASSERT_EQ(ShownFrame(*TheScene().secondMarkers[i]), expected)
                        << "marker " << i << " at minute " << now.minute;
                }
                if (r.elapsed < 75) {
                    continue; // the figures of seconds 15 to 45 have not played yet
                }
                EXPECT_EQ(ShownFrame(*TheScene().figureTopLeft), 1);
                EXPECT_EQ(TheScene().figureTopLeft->playing, 0);
                EXPECT_EQ(ShownFrame(*TheScene().figureBottomLeft), 25);
                EXPECT_EQ(ShownFrame(*TheScene().figureBottomRight), 21);
                EXPECT_EQ(ShownFrame(*TheScene().figureTopRight), 1);
            }
        }
        size_t allocations = AllocationCount() - allocationsBefore;
        struct mallinfo2 after = mallinfo2();

        EXPECT_GE(minutesChecked, minMinutes);
        EXPECT_GE(restarts, minRestarts);
        EXPECT_EQ(fake.buffer()->outsideWrites, 0);
        if (AllocationCountingAvailable()) {
            EXPECT_EQ(allocations, 0u)
                << "allocations outside OpenGL after setup, over " << r.frames << " frames";
            EXPECT_LE(after.uordblks, before.uordblks + 64 * 1024) << "heap growth";
        }
        RecordProperty("frames", r.frames);
        RecordProperty("restarts", restarts);
    }
    ClearTestResources();
}

} // namespace
