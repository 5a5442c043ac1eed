#include "tests/audio/player_rig.h"

// Over a whole play, wraps included, the ring receives exactly what libvorbisfile decodes.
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

} // namespace
