#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "tests/audio/player_rig.h"

namespace {

using Player = PlayerRig;

int CountCalls(const FakeSoundBuffer& ring, const std::string& call) {
    return static_cast<int>(std::count(ring.calls.begin(), ring.calls.end(), call));
}

bool AllZero(const std::vector<uint8_t>& ring, int from, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        if (ring[(from + i) % ring.size()] != 0) {
            return false;
        }
    }
    return true;
}

TEST_F(Player, ConstructionParsesHeadersAndMakesTheRingOnly) {
    VorbisPlayer& p = Make(MusicId());
    EXPECT_EQ(3, p.headerCount);
    ASSERT_TRUE(p.ringOpen);
    ASSERT_NE(nullptr, fake.buffer());
    const SoundFormat& f = Ring().format;
    EXPECT_EQ(1, f.wFormatTag);
    EXPECT_EQ(2, f.nChannels);
    EXPECT_EQ(44100u, f.nSamplesPerSec);
    EXPECT_EQ(176400u, f.nAvgBytesPerSec);
    EXPECT_EQ(4, f.nBlockAlign);
    EXPECT_EQ(16, f.wBitsPerSample);
    EXPECT_EQ(0, f.cbSize);
    const SoundBufferDesc& d = Ring().desc;
    EXPECT_EQ(36u, d.dwSize);
    EXPECT_EQ(0x40080u, d.dwFlags);
    EXPECT_EQ(60000u, d.dwBufferBytes);
    EXPECT_EQ(0u, d.dwReserved);
    EXPECT_TRUE(
        std::all_of(d.guid3DAlgorithm, d.guid3DAlgorithm + 16, [](uint8_t b) { return b == 0; }));
    // A restart seeks back to where the headers end, before the first audio page.
    EXPECT_GT(p.dataOffset, 0);
    EXPECT_LE(p.dataOffset, FirstAudioPageOffset(MusicBytes()));
    EXPECT_EQ(0, p.state);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_TRUE(Ring().locks.empty());
    EXPECT_TRUE(Ring().calls.empty());
    EXPECT_EQ(0, p.bytesWritten);
    EXPECT_EQ(1, fake.device()->createBufferCalls);
}

TEST_F(Player, RestartPrefillsFromTheStartOfTheRing) {
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(1, p.state);
    EXPECT_FALSE(p.loop);
    EXPECT_EQ(p.writeCursor, p.bytesWritten);
    EXPECT_GT(p.bytesWritten, 48000);
    EXPECT_LE(p.bytesWritten, 52096);
    ASSERT_GE(Ring().calls.size(), 3u);
    EXPECT_EQ("Stop", Ring().calls[0]);
    EXPECT_EQ("SetCurrentPosition 0", Ring().calls[1]);
    EXPECT_EQ(0u, Ring().locks.front().offset);
    // What reached the ring is the start of the music.
    std::vector<int16_t> reference = ReferencePcm16(MusicBytes());
    std::vector<int16_t> written = Written();
    EXPECT_EQ(static_cast<size_t>(p.bytesWritten) / 2, written.size());
    EXPECT_EQ(-1, FirstDifference(written, reference));
}

TEST_F(Player, PlaybackStartsAtTheNextUpdateAndFollowsTheTickCounter) {
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    p.Update(0.04f);
    EXPECT_EQ(1, CountCalls(Ring(), "Play 1"));
    EXPECT_EQ(0, p.bytesPlayed);
    EXPECT_EQ(5000u, p.startTick);
    EXPECT_TRUE(p.IsPlaying());
    AdvanceTickCount(1000);
    p.Update(0.04f);
    EXPECT_EQ(176400, p.bytesPlayed);
    EXPECT_EQ(1, CountCalls(Ring(), "Play 1"));
    // The refill keeps the writer the target lead ahead of the estimate.
    EXPECT_GT(p.bytesWritten, p.bytesPlayed + VorbisPlayer::TargetLead);
    EXPECT_LE(p.bytesWritten, p.bytesPlayed + 52096);
    EXPECT_EQ(p.bytesWritten % VorbisPlayer::RingBytes, p.writeCursor);
}

TEST_F(Player, ElapsedTimeSurvivesATickCounterWrap) {
    SetTickCount(0xFFFFFF00u);
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    p.Update(0.04f);
    AdvanceTickCount(1000);
    ASSERT_LT(ReadTickCount(), 1000u);
    p.Update(0.04f);
    EXPECT_EQ(176400, p.bytesPlayed);
}

TEST_F(Player, AWriteRunningPastTheEndWrapsIntoTwoRegions) {
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    p.Update(0.04f);
    // Put the writer 1000 bytes before the end of the ring, keeping it the same lead ahead.
    p.writeCursor = 59000;
    p.bytesWritten = 59000;
    p.bytesPlayed = 59000 - VorbisPlayer::TargetLead;
    p.startTick = ReadTickCount() - 1000 * static_cast<uint32_t>(p.bytesPlayed) / 176400;
    size_t before = Ring().locks.size();
    size_t writtenBefore = Ring().written.size();
    AdvanceTickCount(100);
    p.Update(0.04f);
    ASSERT_GT(Ring().locks.size(), before);
    const FakeLock& wrap = Ring().locks[before];
    EXPECT_EQ(59000u, wrap.offset);
    ASSERT_GT(wrap.bytes, 1000u);
    EXPECT_EQ(1000u, wrap.bytes1);
    EXPECT_EQ(wrap.bytes - 1000, wrap.bytes2);
    if (Ring().locks.size() > before + 1) {
        EXPECT_EQ(wrap.bytes2, Ring().locks[before + 1].offset);
    } else {
        EXPECT_EQ(static_cast<int>(wrap.bytes2), p.writeCursor);
    }
    // The ring holds the packet's frames in order: the first 250 at the end, the rest at 0.
    const uint8_t* packet = Ring().written.data() + writtenBefore;
    EXPECT_EQ(0, std::memcmp(Ring().ring.data() + 59000, packet, 1000));
    EXPECT_EQ(0, std::memcmp(Ring().ring.data(), packet + 1000, wrap.bytes2));
    std::vector<int16_t> reference = ReferencePcm16(MusicBytes());
    std::vector<int16_t> written = Written();
    EXPECT_EQ(-1, FirstDifference(written, reference));
}

TEST_F(Player, TheEndOfTheMusicStopsAndTheTailPlaysSilence) {
    StreamOptions shortMusic;
    shortMusic.frames = 44100 * 2;
    int id = AddStream(931, EncodeStream(shortMusic));
    // A first play tells how many bytes the music makes, and where its last sound is.
    Make(id).Restart(false);
    PlayToEnd(30);
    const int total = player->bytesWritten;
    const std::vector<uint8_t> music(Ring().written.begin(), Ring().written.begin() + total);
    int lastSound = total - 2;
    while (lastSound > 0 && music[lastSound] == 0 && music[lastSound + 1] == 0) {
        lastSound -= 2;
    }
    player.reset();

    // The device may lag the tick estimate: the bytes just behind it are not touched.
    const int ring = VorbisPlayer::RingBytes;
    const int maxLead = 52096;
    const int margin = ring - maxLead;
    VorbisPlayer& p = Make(id);
    p.Restart(false);
    int checks = 0;
    int lastSoundChecks = 0;
    int updates = 0;
    while (p.state == 1 && updates++ < 1000) {
        const size_t locksBefore = Ring().locks.size();
        p.Update(0.03f);
        const int estimate = p.bytesPlayed % ring;
        for (size_t i = locksBefore; i < Ring().locks.size(); ++i) {
            const FakeLock& lock = Ring().locks[i];
            const int ahead = (static_cast<int>(lock.offset) - estimate + ring) % ring;
            EXPECT_LE(ahead + static_cast<int>(lock.bytes), maxLead)
                << "lock " << lock.offset << " " << lock.bytes << " with the estimate at "
                << p.bytesPlayed;
        }
        if (p.state == 1) {
            EXPECT_LE(p.bytesWritten - p.bytesPlayed, maxLead);
        }
        if (lastSound < p.bytesWritten && lastSound >= p.bytesPlayed - margin) {
            const int at = lastSound % ring;
            EXPECT_TRUE(Ring().ring[at] == music[lastSound] &&
                        Ring().ring[at + 1] == music[lastSound + 1])
                << "the last sound is gone before its turn, estimate " << p.bytesPlayed;
            ++lastSoundChecks;
        }
        if (p.state == 1 && p.bytesWritten == total &&
            p.bytesWritten < p.bytesPlayed + VorbisPlayer::RefillLead) {
            // The data has ended: beyond the last write the ring is silent as far as the lead
            // reaches, and the part not yet played still holds the end of the music.
            int pending = p.bytesWritten - p.bytesPlayed;
            ASSERT_GT(pending, 0);
            EXPECT_TRUE(AllZero(Ring().ring, p.writeCursor, maxLead - pending));
            const std::vector<uint8_t>& bytes = Ring().ring;
            for (int i = 1; i <= pending; ++i) {
                int at = (p.writeCursor - i + ring) % ring;
                ASSERT_EQ(music[total - i], bytes[at]) << i;
            }
            ++checks;
        }
        AdvanceTickCount(30);
    }
    EXPECT_GT(checks, 0);
    EXPECT_GT(lastSoundChecks, 0);
    EXPECT_EQ(0, p.state);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ("Stop", Ring().calls.back());
    EXPECT_GE(p.bytesPlayed, p.bytesWritten);
    // Idle now: further updates touch nothing.
    size_t calls = Ring().calls.size();
    p.Update(0.03f);
    EXPECT_EQ(calls, Ring().calls.size());
}

TEST_F(Player, AStreamShorterThanThePrefillLeavesTheRestOfTheRingSilent) {
    StreamOptions blip;
    blip.frames = 4410;
    int id = AddStream(932, EncodeStream(blip));
    VorbisPlayer& p = Make(id);
    p.Restart(false);
    ASSERT_GT(p.bytesWritten, 0);
    ASSERT_LT(p.bytesWritten, 48000);
    EXPECT_TRUE(AllZero(Ring().ring, p.bytesWritten, VorbisPlayer::RingBytes - p.bytesWritten));
    std::vector<int16_t> reference = ReferencePcm16(EncodeStream(blip));
    std::vector<int16_t> music = Written();
    music.resize(p.bytesWritten / 2);
    EXPECT_EQ(-1, FirstDifference(music, reference));
    EXPECT_EQ(0, std::memcmp(Ring().ring.data(), Ring().written.data(), p.bytesWritten));
    PlayToEnd(30);
    EXPECT_EQ(0, p.state);
}

TEST_F(Player, WithLoopTheEndRestartsAtOnceAndPlaysOnAtTheNextUpdate) {
    StreamOptions shortMusic;
    shortMusic.frames = 44100;
    int id = AddStream(933, EncodeStream(shortMusic));
    VorbisPlayer& p = Make(id);
    p.Restart(true);
    int updates = 0;
    while (CountCalls(Ring(), "SetCurrentPosition 0") < 2 && updates++ < 1000) {
        p.Update(0.03f);
        AdvanceTickCount(30);
    }
    ASSERT_EQ(2, CountCalls(Ring(), "SetCurrentPosition 0"));
    EXPECT_EQ(1, p.state);
    EXPECT_TRUE(p.loop);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(0, p.bytesPlayed);
    EXPECT_GT(p.bytesWritten, 48000);
    EXPECT_EQ(p.writeCursor, p.bytesWritten);
    p.Update(0.03f);
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(2, CountCalls(Ring(), "Play 1"));
}

TEST_F(Player, RestartWhilePlayingRewindsAndPrefillsAgain) {
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    for (int i = 0; i < 40; ++i) {
        p.Update(0.04f);
        AdvanceTickCount(40);
    }
    ASSERT_TRUE(p.IsPlaying());
    ASSERT_GT(p.bytesPlayed, 0);
    size_t calls = Ring().calls.size();
    size_t locks = Ring().locks.size();
    p.Restart(false);
    EXPECT_EQ("Stop", Ring().calls[calls]);
    EXPECT_EQ("SetCurrentPosition 0", Ring().calls[calls + 1]);
    EXPECT_EQ(0u, Ring().locks[locks].offset);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(0, p.bytesPlayed);
    EXPECT_EQ(p.writeCursor, p.bytesWritten);
    EXPECT_GT(p.bytesWritten, 48000);
    EXPECT_LE(p.bytesWritten, 52096);
    p.Update(0.04f);
    EXPECT_TRUE(p.IsPlaying());
}

TEST_F(Player, WithoutADeviceEverythingIsSilentAndSafe) {
    fake.failDeviceCreation = true;
    VorbisPlayer& p = Make(MusicId());
    EXPECT_FALSE(device->ready);
    EXPECT_EQ(nullptr, p.reader);
    EXPECT_FALSE(p.ringOpen);
    EXPECT_EQ(0, p.headerCount);
    EXPECT_FALSE(p.IsPlaying());
    p.Restart(true);
    EXPECT_EQ(0, p.state);
    p.Update(0.04f);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(nullptr, fake.buffer());
}

TEST(PlayerNoFake, NativelyThereIsNoDevice) {
    boost::shared_ptr<SoundDevice> device = boost::make_shared<SoundDevice>();
    EXPECT_FALSE(device->ready);
    EXPECT_EQ(nullptr, device->sink);
    VorbisPlayer p(device, [] { return OpenResourceStream(130); });
    p.Restart(false);
    p.Update(0.04f);
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(0, p.state);
}

TEST_F(Player, AMissingResourceGivesAPlayerThatGoesIdleAgain) {
    VorbisPlayer& p = Make(999);
    EXPECT_TRUE(device->ready);
    EXPECT_EQ(nullptr, p.reader);
    EXPECT_FALSE(p.ringOpen);
    EXPECT_FALSE(p.IsPlaying());
    p.Restart(false);
    EXPECT_EQ(1, p.state);
    p.Update(0.04f);
    EXPECT_EQ(0, p.state);
    p.Restart(true);
    p.Update(0.04f);
    EXPECT_EQ(1, p.state); // restarted again at once
    EXPECT_FALSE(p.IsPlaying());
}

TEST_F(Player, ConversionRoundsClampsAndInterleaves) {
    VorbisPlayer& p = Make(999);
    float left[] = {1.0f, -1.0f, 0.5f, -0.5f, 1.5f, -2.0f, 0.0f, 1e-6f};
    float right[] = {-2.0f, 1.5f, -0.5f, 0.5f, -1.0f, 1.0f, -1e-6f, 0.0f};
    float* pcm[] = {left, right};
    int16_t out[16];
    p.info.channels = 2;
    p.ConvertForTest(out, 8, pcm);
    const int16_t expected[16] = {32767, -32768, -32767, 32767, 16384, -16383, -16383, 16384,
                                  32767, -32767, -32768, 32767, 0,     0,      0,      0};
    EXPECT_TRUE(std::equal(out, out + 16, expected));
    // Any other channel count goes through the general loop, with the same results.
    float third[] = {0.25f, -0.25f, 2.0f, -1.0f, 0, 0, 0, 0};
    float* three[] = {left, right, third};
    int16_t out3[12];
    p.info.channels = 3;
    p.ConvertForTest(out3, 4, three);
    const int16_t expected3[12] = {32767, -32768, 8192,  -32767, 32767, -8192,
                                   16384, -16383, 32767, -16383, 16384, -32767};
    EXPECT_TRUE(std::equal(out3, out3 + 12, expected3));
    // Not a number is silence; infinities clamp, in both loops.
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    float oddLeft[] = {nan, inf};
    float oddRight[] = {-inf, -nan};
    float* odd[] = {oddLeft, oddRight};
    int16_t outOdd[4];
    p.info.channels = 2;
    p.ConvertForTest(outOdd, 2, odd);
    const int16_t expectedOdd[4] = {0, -32768, 32767, 0};
    EXPECT_TRUE(std::equal(outOdd, outOdd + 4, expectedOdd));
    float* mono[] = {oddRight};
    p.info.channels = 1;
    p.ConvertForTest(outOdd, 2, mono);
    EXPECT_EQ(-32768, outOdd[0]);
    EXPECT_EQ(0, outOdd[1]);
}

TEST_F(Player, AFailedLockDropsThePacketAndKeepsTheCursorConsistent) {
    VorbisPlayer& p = Make(MusicId());
    Ring().failLocks = 3;
    p.Restart(false);
    int failed = 0;
    uint32_t lockedBytes = 0;
    uint32_t droppedBytes = 0;
    for (const FakeLock& lock : Ring().locks) {
        if (lock.result < 0) {
            ++failed;
            droppedBytes += lock.bytes;
        } else {
            lockedBytes += lock.bytes1 + lock.bytes2;
        }
    }
    EXPECT_EQ(3, failed);
    EXPECT_EQ(static_cast<int>(lockedBytes), p.bytesWritten);
    EXPECT_EQ(p.bytesWritten, p.writeCursor);
    EXPECT_GT(p.bytesWritten, 48000);
    // The first frames that did reach the ring follow those that were dropped.
    EXPECT_EQ(0u, Ring().locks[3].offset);
    std::vector<int16_t> reference = ReferencePcm16(MusicBytes());
    std::vector<int16_t> written = Written();
    EXPECT_EQ(-1, FirstDifference(written, reference, droppedBytes / 2));
}

TEST_F(Player, AFailedStatusQueryIsNoNews) {
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    p.Update(0.04f);
    AdvanceTickCount(500);
    p.Update(0.04f);
    ASSERT_EQ(88200, p.bytesPlayed);
    // Neither stopped (the scene would start the music over) nor a reason to start again.
    Ring().failStatus = 1;
    EXPECT_TRUE(p.IsPlaying());
    AdvanceTickCount(250);
    Ring().failStatus = 1;
    p.Update(0.04f);
    EXPECT_EQ(1, CountCalls(Ring(), "Play 1"));
    EXPECT_EQ(5000u, p.startTick);
    // The estimate runs on with the tick counter, and the writer with it.
    EXPECT_EQ(132300, p.bytesPlayed);
    EXPECT_GT(p.bytesWritten, p.bytesPlayed + VorbisPlayer::TargetLead);
    AdvanceTickCount(250);
    p.Update(0.04f);
    EXPECT_EQ(176400, p.bytesPlayed);
    EXPECT_TRUE(p.IsPlaying());
    // Before the first play a failed read does not make the player look playing.
    VorbisPlayer& idle = Make(MusicId());
    Ring().failStatus = 1;
    EXPECT_FALSE(idle.IsPlaying());
}

TEST_F(Player, ALostBufferIsRestoredAndRefilledWhereTheMusicIs) {
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    p.Update(0.04f);
    AdvanceTickCount(1000);
    p.Update(0.04f);
    ASSERT_EQ(176400, p.bytesPlayed);
    const int written = p.bytesWritten;
    const int cursor = p.writeCursor;
    const size_t recorded = Ring().written.size();
    Ring().Lose();
    // Still the player's to play: the scene must not start the music over.
    EXPECT_TRUE(p.IsPlaying());
    AdvanceTickCount(40);
    p.Update(0.04f);
    EXPECT_EQ(1, CountCalls(Ring(), "Restore"));
    EXPECT_EQ(1, CountCalls(Ring(), "SetCurrentPosition 0"));
    EXPECT_EQ(1, CountCalls(Ring(), "SetCurrentPosition " + std::to_string(cursor)));
    EXPECT_EQ(2, CountCalls(Ring(), "Play 1"));
    EXPECT_TRUE(p.IsPlaying());
    EXPECT_EQ(1, p.state);
    // What the ring held is gone; the music goes on from the write cursor, in order.
    EXPECT_EQ(written, p.bytesPlayed);
    EXPECT_GT(p.bytesWritten, p.bytesPlayed + VorbisPlayer::TargetLead);
    EXPECT_LE(p.bytesWritten - p.bytesPlayed, 52096);
    const int refilled = p.bytesWritten - written;
    ASSERT_GT(refilled, 0);
    for (int i = 0; i < refilled; ++i) {
        ASSERT_EQ(Ring().written[recorded + i], Ring().ring[(cursor + i) % 60000]) << i;
    }
    std::vector<int16_t> reference = ReferencePcm16(MusicBytes());
    EXPECT_EQ(-1, FirstDifference(Written(), reference));
    // The estimate carries on from there with the tick counter.
    AdvanceTickCount(250);
    p.Update(0.04f);
    EXPECT_GE(p.bytesPlayed, written + 44100 - 1);
    EXPECT_LE(p.bytesPlayed, written + 44100 + 200);
}

TEST_F(Player, DecodingGoesOnToTheLimitOfSigned32BitPositions) {
    VorbisPlayer& p = Make(MusicId());
    p.Restart(false);
    p.Update(0.04f);
    AdvanceTickCount(1000);
    p.Update(0.04f);
    // Move the play on by whole rings, to two seconds before what 32-bit positions hold; the
    // estimate moves the same time on.
    const double bytesPerMs = p.info.rate * p.info.channels * 2 / 1000.0;
    const int rings = (INT32_MAX - 2 * 176400 - p.bytesWritten) / VorbisPlayer::RingBytes;
    const int shift = rings * VorbisPlayer::RingBytes;
    p.bytesWritten += shift;
    p.startTick -= static_cast<uint32_t>(std::lround(shift / bytesPerMs));
    ASSERT_GT(p.bytesWritten, 0x40000000);
    const size_t recorded = Ring().written.size();
    PlayToEnd(100, 2000);
    EXPECT_EQ(0, p.state);
    EXPECT_EQ("Stop", Ring().calls.back());
    // Decoding stopped only where a ring and the lead would no longer fit.
    EXPECT_GT(p.bytesWritten, INT32_MAX - VorbisPlayer::RingBytes - VorbisPlayer::TargetLead);
    EXPECT_LE(p.bytesWritten, INT32_MAX - VorbisPlayer::TargetLead);
    EXPECT_GE(p.bytesPlayed, p.bytesWritten);
    EXPECT_GT(Ring().written.size(), recorded + 300000);
    // Up to there the music came in order; silence follows it in the record.
    std::vector<int16_t> written = Written();
    ASSERT_GE(written.size(), static_cast<size_t>(p.bytesWritten - shift) / 2);
    written.resize((p.bytesWritten - shift) / 2);
    std::vector<int16_t> reference = ReferencePcm16(MusicBytes());
    ASSERT_GE(reference.size(), written.size());
    EXPECT_EQ(-1, FirstDifference(written, reference));
}

TEST_F(Player, WithoutARingThePlayerStaysSilent) {
    fake.failCreateBuffer = true;
    VorbisPlayer& p = Make(MusicId());
    EXPECT_EQ(3, p.headerCount);
    EXPECT_FALSE(p.ringOpen);
    EXPECT_FALSE(p.IsPlaying());
    p.Restart(false);
    EXPECT_EQ(0, p.bytesWritten);
    p.Update(0.04f);
    EXPECT_EQ(0, p.state);
    EXPECT_EQ(1, fake.device()->createBufferCalls);
}

TEST_F(Player, ReleasingThePlayerAndThenTheDeviceReleasesEachOnce) {
    Make(MusicId());
    player->Restart(false);
    FakeSoundBuffer* ring = fake.buffer();
    FakeDirectSound* dev = fake.device();
    player.reset();
    EXPECT_EQ(1, ring->releaseCount);
    EXPECT_EQ(0, dev->releaseCount);
    device.reset();
    EXPECT_EQ(1, dev->releaseCount);
}

} // namespace
