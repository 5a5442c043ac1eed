#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>

#include <boost/shared_ptr.hpp>
#include <oggz/oggz.h>
#include <vorbis/codec.h>

#include "audio/sound_device.h"

// Opens the music: a readable, seekable stream of its bytes at offset 0, or null. The player
// owns the stream from then on.
using MusicSource = std::function<FILE*()>;

// Streams one piece of Ogg Vorbis music into the device's 60000-byte ring, a little at a time
// on the frame thread. Elapsed play time is estimated from the tick counter.
class VorbisPlayer {
  public:
    VorbisPlayer(boost::shared_ptr<SoundDevice> device, const MusicSource& music);
    virtual ~VorbisPlayer();

    VorbisPlayer(const VorbisPlayer&) = delete;
    VorbisPlayer& operator=(const VorbisPlayer&) = delete;

    void Update(float timeStep);
    bool IsPlaying();
    void Restart(bool loop);

    static constexpr int RingBytes = 60000;
    static constexpr int RefillLead = 45000;
    static constexpr int TargetLead = 48000;

    // The state is public so that tests can check it; nothing else writes it.
    boost::shared_ptr<SoundDevice> device;
    OGGZ* reader;
    oggz_off_t dataOffset;
    int headerCount;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dspState;
    vorbis_block block;
    int writeCursor;
    int bytesWritten;
    int bytesPlayed;
    bool ringOpen; // the device's ring was made
    uint32_t startTick;
    int state;
    bool loop;

  private:
    friend int ReadPacketCallback(OGGZ* reader, oggz_packet* packet, long serialNumber,
                                  void* userData);

    int HandlePacket(oggz_packet* packet, long serialNumber);
    void CreateBuffer(int bytes);
    void ConvertToPcm16(int16_t* out, int frames, float** pcm);
    void SilenceTail(int reach);
    void EstimatePlayed();
    void StartPlaying();
    void RecoverRing();

    // Whether the ring played, as last heard; a failed read leaves it as it was.
    bool playingHeard = false;

  public:
    // For tests: the conversion rule on its own.
    void ConvertForTest(int16_t* out, int frames, float** pcm) { ConvertToPcm16(out, frames, pcm); }
};

int ReadPacketCallback(OGGZ* reader, oggz_packet* packet, long serialNumber, void* userData);
