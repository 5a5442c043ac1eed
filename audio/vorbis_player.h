#pragma once

#include <cstdint>

#include <boost/shared_ptr.hpp>
#include <oggz/oggz.h>
#include <vorbis/codec.h>

#include "audio/sound_device.h"

// Streams one Ogg Vorbis "IMAGE" resource into a looping 60000-byte sound buffer, a little
// at a time on the frame thread. Elapsed play time is estimated from the tick counter.
class VorbisPlayer {
  public:
    VorbisPlayer(boost::shared_ptr<SoundDevice> device, int resourceId);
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
    SoundBufferPort* buffer;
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
    void RestoreBuffer();

    // The buffer's playing flag as last read; a failed read leaves it as it was.
    bool playingHeard = false;

  public:
    // For tests: the conversion rule on its own.
    void ConvertForTest(int16_t* out, int frames, float** pcm) { ConvertToPcm16(out, frames, pcm); }
};

int ReadPacketCallback(OGGZ* reader, oggz_packet* packet, long serialNumber, void* userData);
