#include "audio/vorbis_player.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "seams/tick_counter.h"

namespace {

// Byte counts are signed 32-bit: the estimate plus the lead must still fit. Decoding stops a
// ring's worth below this, so that the last write cannot pass it either.
constexpr int MaxBytes = INT32_MAX - VorbisPlayer::TargetLead;

// The writer runs at most the target lead and one packet ahead of the estimate. The rest of
// the ring, just behind the estimate, is never touched: the device may not have played it yet.
constexpr int MaxLead = VorbisPlayer::TargetLead + 4096;

// libvorbis never reports more than 255 channels.
constexpr int MaxChannels = 256;

int16_t ToPcm16(float sample) {
    float s = static_cast<float>(sample * 32767.0 + 0.5);
    double v = std::floor(s);
    if (v > 32767.0) {
        v = 32767.0;
    } else if (v < -32768.0) {
        v = -32768.0;
    } else if (std::isnan(v)) {
        v = 0.0;
    }
    return static_cast<int16_t>(v);
}

} // namespace

VorbisPlayer::VorbisPlayer(boost::shared_ptr<SoundDevice> device, const MusicSource& music)
    : device(device), reader(nullptr), dataOffset(0), headerCount(0), writeCursor(0),
      bytesWritten(0), bytesPlayed(0), ringOpen(false), startTick(0), state(0), loop(false) {
    // Zeroed decoder structures can be cleared safely whether or not they were ever set up.
    std::memset(&info, 0, sizeof info);
    std::memset(&comment, 0, sizeof comment);
    std::memset(&dspState, 0, sizeof dspState);
    std::memset(&block, 0, sizeof block);
    if (!device || !device->ready) {
        return;
    }
    FILE* stream = music ? music() : nullptr;
    if (!stream) {
        return;
    }
    // The reader owns the stream from here on and closes it with itself.
    reader = oggz_open_stdio(stream, OGGZ_READ);
    if (!reader) {
        std::fclose(stream);
        return;
    }
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    oggz_set_read_callback(reader, -1, ReadPacketCallback, this);
    // Stops right after the third header: the decoder and the ring are set up, no audio read.
    oggz_run(reader);
}

VorbisPlayer::~VorbisPlayer() {
    if (ringOpen) {
        device->sink->CloseRing();
        ringOpen = false;
    }
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dspState);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    if (reader) {
        oggz_close(reader);
    }
}

int ReadPacketCallback(OGGZ*, oggz_packet* packet, long serialNumber, void* userData) {
    if (!userData) {
        return OGGZ_STOP_ERR;
    }
    return static_cast<VorbisPlayer*>(userData)->HandlePacket(packet, serialNumber);
}

int VorbisPlayer::HandlePacket(oggz_packet* packet, long serialNumber) {
    if (oggz_stream_get_content(reader, serialNumber) != OGGZ_CONTENT_VORBIS) {
        return OGGZ_CONTINUE;
    }
    ogg_packet* op = &packet->op;
    if (headerCount < 3) {
        ++headerCount;
        if (vorbis_synthesis_headerin(&info, &comment, op) != 0) {
            return OGGZ_CONTINUE;
        }
        if (headerCount != 3) {
            return OGGZ_CONTINUE;
        }
        vorbis_comment_clear(&comment);
        // Headers accepted out of order leave no usable setup: then there is no decoder.
        if (vorbis_synthesis_init(&dspState, &info) != 0) {
            return OGGZ_STOP_OK;
        }
        vorbis_block_init(&dspState, &block);
        CreateBuffer(RingBytes);
        dataOffset = oggz_tell(reader);
        return OGGZ_STOP_OK;
    }

    // Without a ring (headers rejected, or the ring not made) there is nothing to decode for.
    if (!ringOpen || bytesWritten > MaxBytes - RingBytes) {
        return OGGZ_STOP_OK;
    }
    if (vorbis_synthesis(&block, op) == 0) {
        vorbis_synthesis_blockin(&dspState, &block);
        float** pcm = nullptr;
        int frames = vorbis_synthesis_pcmout(&dspState, &pcm);
        if (frames > 0) {
            const uint32_t channels = static_cast<uint32_t>(info.channels);
            const uint32_t frameBytes = 2 * channels;
            // One lock never spans more than the ring; frames beyond that are dropped.
            uint64_t length = static_cast<uint64_t>(frames) * frameBytes;
            const uint32_t ringLimit = RingBytes / frameBytes * frameBytes;
            if (length > ringLimit) {
                length = ringLimit;
            }
            RingSpan span;
            void*& first = span.first;
            void*& second = span.second;
            uint32_t& firstBytes = span.firstBytes;
            uint32_t& secondBytes = span.secondBytes;
            if (!device->sink->BeginWrite(writeCursor, static_cast<uint32_t>(length), &span)) {
                span = RingSpan();
            } else {
                uint32_t firstFrames = firstBytes / frameBytes;
                if (firstFrames > static_cast<uint32_t>(frames)) {
                    firstFrames = frames;
                }
                ConvertToPcm16(static_cast<int16_t*>(first), firstFrames, pcm);
                // A frame cut by the end of the ring is left silent.
                std::memset(static_cast<char*>(first) + firstFrames * frameBytes, 0,
                            firstBytes - firstFrames * frameBytes);
                if (secondBytes != 0) {
                    float* rest[MaxChannels];
                    for (uint32_t c = 0; c < channels; ++c) {
                        rest[c] = pcm[c] + firstFrames;
                    }
                    uint32_t secondFrames = secondBytes / frameBytes;
                    if (secondFrames > frames - firstFrames) {
                        secondFrames = frames - firstFrames;
                    }
                    ConvertToPcm16(static_cast<int16_t*>(second), secondFrames, rest);
                    std::memset(static_cast<char*>(second) + secondFrames * frameBytes, 0,
                                secondBytes - secondFrames * frameBytes);
                }
                device->sink->EndWrite(span);
            }
            writeCursor += firstBytes + secondBytes;
            if (writeCursor >= RingBytes) {
                writeCursor -= RingBytes;
            }
            bytesWritten += firstBytes + secondBytes;
            vorbis_synthesis_read(&dspState, frames);
        }
    }
    return bytesWritten > bytesPlayed + TargetLead ? OGGZ_STOP_OK : OGGZ_CONTINUE;
}

void VorbisPlayer::CreateBuffer(int bytes) {
    ringOpen = device->sink->OpenRing(PcmFormat{info.channels, static_cast<int>(info.rate)},
                                      static_cast<uint32_t>(bytes));
}

void VorbisPlayer::ConvertToPcm16(int16_t* out, int frames, float** pcm) {
    const int channels = info.channels;
    if (channels == 2) {
        const float* left = pcm[0];
        const float* right = pcm[1];
        for (int i = 0; i < frames; ++i) {
            out[2 * i] = ToPcm16(left[i]);
            out[2 * i + 1] = ToPcm16(right[i]);
        }
        return;
    }
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            out[i * channels + c] = ToPcm16(pcm[c][i]);
        }
    }
}

bool VorbisPlayer::IsPlaying() {
    if (!device || !device->ready) {
        return false;
    }
    if (!ringOpen) {
        return false;
    }
    switch (device->sink->Status()) {
    case SinkStatus::Unknown:
        // A read can fail for a moment: no news, not a stop that would start the music over.
        return playingHeard;
    case SinkStatus::Lost:
        // The next update recovers it and plays on.
        return state == 1;
    case SinkStatus::Playing:
        playingHeard = true;
        return true;
    case SinkStatus::Stopped:
        break;
    }
    playingHeard = false;
    return false;
}

void VorbisPlayer::Restart(bool loopAgain) {
    if (!device || !device->ready) {
        return;
    }
    bytesPlayed = 0;
    writeCursor = 0;
    bytesWritten = 0;
    state = 1;
    loop = loopAgain;
    if (ringOpen) {
        device->sink->Stop();
        device->sink->SetPlayPosition(0);
        playingHeard = false;
    }
    if (reader) {
        oggz_seek(reader, dataOffset, SEEK_SET);
    }
    // The decoder starts afresh: nothing of the previous play's last block may overlap the
    // first one. Harmless when the decoder was never set up.
    vorbis_synthesis_restart(&dspState);
    oggz_run(reader);
    if (bytesWritten <= bytesPlayed + TargetLead) {
        // The ring is stopped at 0: all of it beyond the music can be silenced.
        SilenceTail(RingBytes);
    }
}

void VorbisPlayer::Update(float) {
    if (state != 1) {
        return;
    }
    if (ringOpen) {
        SinkStatus status = device->sink->Status();
        if (status == SinkStatus::Unknown) {
            // No news: the estimate runs on if the ring was playing.
            if (playingHeard) {
                EstimatePlayed();
            }
        } else if (status == SinkStatus::Playing) {
            playingHeard = true;
            EstimatePlayed();
        } else {
            playingHeard = false;
            if (status == SinkStatus::Lost) {
                RecoverRing();
            }
            StartPlaying();
        }
    }
    if (bytesWritten < bytesPlayed + RefillLead) {
        oggz_run(reader);
        if (bytesWritten <= bytesPlayed + TargetLead && bytesPlayed < bytesWritten) {
            SilenceTail(MaxLead);
        }
    }
    if (bytesPlayed < bytesWritten) {
        return;
    }
    if (loop) {
        Restart(loop);
        return;
    }
    state = 0;
    if (ringOpen) {
        device->sink->Stop();
        playingHeard = false;
    }
}

void VorbisPlayer::EstimatePlayed() {
    uint32_t ms = ReadTickCount() - startTick;
    float seconds = static_cast<float>(ms / 1000.0);
    double played = static_cast<double>(seconds) * info.rate * info.channels * 2;
    bytesPlayed = played < MaxBytes ? static_cast<int>(played) : MaxBytes;
}

// The estimate resumes from the bytes already played (none after a restart), rounded up to
// whole milliseconds so that it never steps back.
void VorbisPlayer::StartPlaying() {
    if (device->sink->Start()) {
        playingHeard = true;
    }
    const double bytesPerSecond = static_cast<double>(info.rate) * info.channels * 2;
    double ms = bytesPerSecond > 0 ? std::ceil(bytesPlayed * 1000.0 / bytesPerSecond) : 0;
    if (ms > UINT32_MAX) {
        ms = UINT32_MAX;
    }
    startTick = ReadTickCount() - static_cast<uint32_t>(ms);
}

// The device took the ring's memory, and what it held is gone. Playing goes on from the write
// cursor with the music that follows, refilled before the ring starts.
void VorbisPlayer::RecoverRing() {
    if (!device->sink->Recover()) {
        return;
    }
    device->sink->SetPlayPosition(static_cast<uint32_t>(writeCursor));
    if (bytesPlayed < bytesWritten) {
        bytesPlayed = bytesWritten;
    }
    oggz_run(reader);
    if (bytesWritten <= bytesPlayed + TargetLead && bytesPlayed < bytesWritten) {
        SilenceTail(MaxLead);
    }
}

// Decoding stopped short of the lead, so the stream has ended. The looping ring would replay
// older audio beyond the last write until the end is noticed: that part becomes silence, up to
// reach bytes ahead of the estimate.
void VorbisPlayer::SilenceTail(int reach) {
    if (!ringOpen) {
        return;
    }
    int pending = bytesWritten - bytesPlayed;
    if (pending < 0) {
        pending = 0;
    }
    if (pending >= reach) {
        return;
    }
    RingSpan span;
    if (!device->sink->BeginWrite(writeCursor, reach - pending, &span)) {
        return;
    }
    std::memset(span.first, 0, span.firstBytes);
    if (span.second) {
        std::memset(span.second, 0, span.secondBytes);
    }
    device->sink->EndWrite(span);
}
