#include <algorithm>
#include <string>

#include "tests/audio/player_rig.h"

// Over a whole play, wraps included, the ring receives exactly what libvorbisfile decodes,
// and so does every play after a restart.
namespace {

using WholePlay = PlayerRig;

TEST_F(WholePlay, TheRingReceivesTheDecodedMusicSampleForSample) {
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    PlayToEnd(34);
    EXPECT_EQ(0, p.state);
    std::vector<int16_t> reference = ReferencePcm16(MusicBytes());
    ASSERT_FALSE(reference.empty());
    // Silence follows the music in the record; bytesWritten counts only the music.
    std::vector<int16_t> written = Written();
    ASSERT_GE(written.size(), static_cast<size_t>(p.bytesWritten) / 2);
    written.resize(p.bytesWritten / 2);
    // The reference stops at the last granule position; the player writes whole packets.
    ASSERT_GE(written.size(), reference.size());
    EXPECT_LE(written.size() - reference.size(), 2u * 2048u);
    EXPECT_EQ(-1, FirstDifference(reference, written));
    EXPECT_GT(p.bytesWritten, 3 * VorbisPlayer::RingBytes);
}

// Bytes handed to the ring before its nth rewind to position 0 (n from 1).
size_t WrittenBeforeRewind(const FakeSoundBuffer& ring, int n) {
    size_t bytes = 0;
    size_t lock = 0;
    int rewinds = 0;
    for (const std::string& call : ring.calls) {
        if (call == "SetCurrentPosition 0" && ++rewinds == n) {
            break;
        }
        if (call.compare(0, 5, "Lock ") == 0) {
            const FakeLock& l = ring.locks[lock++];
            if (l.result >= 0) {
                bytes += l.bytes1 + l.bytes2;
            }
        }
    }
    return bytes;
}

int Rewinds(const FakeSoundBuffer& ring) {
    return static_cast<int>(
        std::count(ring.calls.begin(), ring.calls.end(), "SetCurrentPosition 0"));
}

// A second play must not carry anything of the first over its start.
TEST_F(WholePlay, ALoopedSecondPlayDecodesAsTheFirst) {
    StreamOptions options;
    Bytes music = EncodeStream(options);
    VorbisPlayer& p = Make(AddStream(934, music));
    p.Restart(true);
    for (int i = 0; i < 2000 && Rewinds(Ring()) < 3; ++i) {
        p.Update(0.034f);
        AdvanceTickCount(34);
    }
    ASSERT_EQ(3, Rewinds(Ring()));
    std::vector<int16_t> reference = ReferencePcm16(music);
    std::vector<int16_t> written = Written();
    const size_t second = WrittenBeforeRewind(Ring(), 2) / 2;
    const size_t third = WrittenBeforeRewind(Ring(), 3) / 2;
    ASSERT_GE(third - second, reference.size());
    EXPECT_EQ(-1, FirstDifference(reference, written));
    EXPECT_EQ(-1, FirstDifference(reference, written, second));
}

TEST_F(WholePlay, ARestartInTheMiddleDecodesTheMusicAgainFromTheStart) {
    StreamOptions options;
    Bytes music = EncodeStream(options);
    VorbisPlayer& p = Make(AddStream(935, music));
    p.Restart(false);
    for (int i = 0; i < 30; ++i) {
        p.Update(0.034f);
        AdvanceTickCount(34);
    }
    ASSERT_GT(p.bytesPlayed, 100000);
    const size_t second = Ring().written.size() / 2;
    p.Restart(false);
    PlayToEnd(34);
    EXPECT_EQ(0, p.state);
    std::vector<int16_t> reference = ReferencePcm16(music);
    std::vector<int16_t> written = Written();
    ASSERT_GE(static_cast<size_t>(p.bytesWritten) / 2, reference.size());
    ASSERT_GE(written.size() - second, reference.size());
    EXPECT_EQ(-1, FirstDifference(reference, written, second));
}

} // namespace
