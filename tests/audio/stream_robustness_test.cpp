#include <cstring>

#include "tests/audio/player_rig.h"

// Whatever the stream holds, the player stays silent or plays what it can, and never writes
// outside the ring or outside a locked region (PlayerRig checks both after every test).
namespace {

using Streams = PlayerRig;

const Bytes& ShortMusic() {
    static const Bytes music = [] {
        StreamOptions options;
        options.frames = 44100 * 2;
        return EncodeStream(options);
    }();
    return music;
}

// Plays the stream twice through (the second time after a restart) and once more looping.
void Exercise(VorbisPlayer& p) {
    p.Restart(false);
    for (int i = 0; i < 400 && p.state == 1; ++i) {
        p.Update(0.04f);
        AdvanceTickCount(40);
    }
    p.Restart(true);
    for (int i = 0; i < 100; ++i) {
        p.Update(0.04f);
        AdvanceTickCount(97);
    }
}

// Granule position of the last complete page, or -1 when there is none.
int64_t LastCompleteGranule(const Bytes& ogg) {
    int64_t granule = -1;
    size_t at = 0;
    while (at + 27 <= ogg.size() && std::memcmp(&ogg[at], "OggS", 4) == 0) {
        const size_t segments = ogg[at + 26];
        if (at + 27 + segments > ogg.size()) {
            break;
        }
        size_t end = at + 27 + segments;
        for (size_t i = 0; i < segments; ++i) {
            end += ogg[at + 27 + i];
        }
        if (end > ogg.size()) {
            break;
        }
        int64_t g = 0;
        for (int i = 7; i >= 0; --i) {
            g = (g << 8) | ogg[at + 6 + i];
        }
        if (g != -1) {
            granule = g;
        }
        at = end;
    }
    return granule;
}

TEST_F(Streams, TruncatedDataPlaysTheCompletePagesOnly) {
    const Bytes& full = ShortMusic();
    std::vector<int16_t> reference = ReferencePcm16(full);
    const size_t headersEnd = static_cast<size_t>(FirstAudioPageOffset(full));
    int withRing = 0;
    for (size_t cut : {size_t(0), size_t(20), size_t(58), size_t(100), size_t(4000), headersEnd,
                       headersEnd + 5000, full.size() / 3, full.size() - 1}) {
        SCOPED_TRACE(cut);
        const Bytes truncated(full.begin(), full.begin() + cut);
        AddStream(940, truncated);
        VorbisPlayer& p = Make(940);
        p.Restart(false);
        for (int i = 0; i < 400 && p.state == 1; ++i) {
            p.Update(0.04f);
            AdvanceTickCount(40);
        }
        EXPECT_EQ(0, p.state);
        // A ring exactly when all three headers arrived; then every frame of the complete
        // pages, and nothing of the cut one.
        FakeSoundBuffer* ring = fake.buffer();
        if (cut < headersEnd) {
            EXPECT_EQ(nullptr, ring);
            EXPECT_EQ(0, p.bytesWritten);
        } else {
            ASSERT_NE(nullptr, ring);
            ++withRing;
            const int64_t frames = LastCompleteGranule(truncated);
            EXPECT_EQ(frames * 4, p.bytesWritten);
            std::vector<int16_t> written = Written();
            ASSERT_GE(written.size(), static_cast<size_t>(p.bytesWritten) / 2);
            written.resize(p.bytesWritten / 2);
            EXPECT_EQ(-1, FirstDifference(written, reference));
            EXPECT_EQ(0, ring->outsideWrites);
        }
        player.reset();
        device.reset();
    }
    EXPECT_GE(withRing, 4);
}

TEST_F(Streams, CorruptAndArbitraryBytesAreSafe) {
    Bytes flipped = ShortMusic();
    uint32_t seed = 7;
    for (int i = 0; i < 200; ++i) {
        seed = seed * 1103515245u + 12345u;
        flipped[100 + seed % (flipped.size() - 100)] ^= static_cast<unsigned char>(seed >> 16);
    }
    Bytes headersOnly = ShortMusic();
    headersOnly.resize(58 + 4000);
    Bytes noise(20000);
    for (unsigned char& b : noise) {
        seed = seed * 1103515245u + 12345u;
        b = static_cast<unsigned char>(seed >> 16);
    }
    Bytes capture(8000, 0);
    for (size_t i = 0; i + 4 < capture.size(); i += 300) {
        std::memcpy(&capture[i], "OggS", 4);
    }
    for (const Bytes* bytes : {&flipped, &headersOnly, &noise, &capture}) {
        AddStream(941, *bytes);
        VorbisPlayer& p = Make(941);
        Exercise(p);
        EXPECT_FALSE(p.IsPlaying() && p.bytesWritten == 0);
        if (FakeSoundBuffer* ring = fake.buffer()) {
            EXPECT_EQ(0, ring->outsideWrites);
        }
        player.reset();
        device.reset();
    }
}

TEST_F(Streams, ALogicalStreamThatIsNotVorbisIsIgnored) {
    AddStream(942, Concat(UnknownStreamPages(77, 40)));
    VorbisPlayer& p = Make(942);
    EXPECT_EQ(0, p.headerCount);
    EXPECT_FALSE(p.ringOpen);
    Exercise(p);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(nullptr, fake.buffer());
}

TEST_F(Streams, VorbisNextToAnotherLogicalStreamPlaysAsIfAlone) {
    StreamOptions options;
    options.frames = 44100 * 2;
    std::vector<Bytes> vorbis = WritePages(EncodePackets(options), 0x5eed);
    AddStream(943, Interleave(UnknownStreamPages(78, 60), vorbis));
    VorbisPlayer& p = Make(943);
    EXPECT_EQ(3, p.headerCount);
    p.Restart(false);
    PlayToEnd(40);
    std::vector<int16_t> reference = ReferencePcm16(Concat(vorbis));
    std::vector<int16_t> written = Written();
    ASSERT_GE(written.size(), reference.size());
    EXPECT_EQ(-1, FirstDifference(reference, written));
}

TEST_F(Streams, ARejectedThirdHeaderLeavesNoDecoderAndNoRing) {
    StreamOptions options;
    std::vector<Packet> packets = EncodePackets(options);
    // Break the setup header behind its signature.
    for (size_t i = 7; i < packets[2].data.size(); ++i) {
        packets[2].data[i] ^= 0x5a;
    }
    AddStream(944, Concat(WritePages(packets, 9)));
    VorbisPlayer& p = Make(944);
    EXPECT_EQ(3, p.headerCount);
    EXPECT_FALSE(p.ringOpen);
    Exercise(p);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(0, p.bytesWritten);
    EXPECT_EQ(nullptr, fake.buffer());
}

TEST_F(Streams, HeadersOutOfOrderLeaveNoDecoder) {
    StreamOptions options;
    std::vector<Packet> packets = EncodePackets(options);
    // Identification, then audio where the comment belongs, then the comment: three
    // headers counted, the setup never seen.
    std::vector<Packet> shuffled = {packets[0], packets[5], packets[1]};
    shuffled.insert(shuffled.end(), packets.begin() + 3, packets.end());
    AddStream(945, Concat(WritePages(shuffled, 10)));
    VorbisPlayer& p = Make(945);
    EXPECT_EQ(3, p.headerCount);
    EXPECT_FALSE(p.ringOpen);
    Exercise(p);
    EXPECT_EQ(0, p.bytesWritten);
}

TEST_F(Streams, MonoAndFourChannelMusicReachTheRingIntact) {
    for (int channels : {1, 4}) {
        SCOPED_TRACE(channels);
        StreamOptions options;
        options.channels = channels;
        options.rate = channels == 1 ? 22050 : 48000;
        options.frames = 30000;
        Bytes stream = EncodeStream(options);
        AddStream(946, stream);
        VorbisPlayer& p = Make(946);
        ASSERT_TRUE(p.ringOpen);
        EXPECT_EQ(channels, Ring().format.nChannels);
        EXPECT_EQ(2u * channels, Ring().format.nBlockAlign);
        p.Restart(false);
        PlayToEnd(40);
        std::vector<int16_t> reference = ReferencePcm16(stream);
        std::vector<int16_t> written = Written();
        ASSERT_GE(written.size(), reference.size());
        EXPECT_EQ(-1, FirstDifference(reference, written));
        EXPECT_EQ(0, Ring().outsideWrites);
        player.reset();
        device.reset();
    }
}

TEST_F(Streams, ChannelCountsAndRatesBeyondTheDeviceAreSafe) {
    fake.acceptAnyFormat = true;
    struct Case {
        int channels;
        uint32_t rate;
    };
    // 200 channels make packets far larger than the ring; the rates are absurd either way.
    for (Case c : {Case{200, 44100}, Case{2, 0xFFFFFFFFu}, Case{2, 1}, Case{255, 0x7FFFFFFFu}}) {
        SCOPED_TRACE(c.channels);
        SCOPED_TRACE(c.rate);
        StreamOptions options;
        options.frames = 44100;
        std::vector<Packet> packets = EncodePackets(options);
        PatchIdentification(packets, c.channels, c.rate);
        AddStream(947, Concat(WritePages(packets, 11)));
        VorbisPlayer& p = Make(947);
        Exercise(p);
        if (FakeSoundBuffer* ring = fake.buffer()) {
            EXPECT_EQ(0, ring->outsideWrites);
            for (const FakeLock& lock : ring->locks) {
                EXPECT_LE(lock.bytes, 60000u);
            }
        }
        EXPECT_GE(p.bytesPlayed, 0);
        player.reset();
        device.reset();
    }
}

} // namespace
