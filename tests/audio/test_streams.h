#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// Ogg Vorbis test streams made with libvorbisenc, and the pieces to bend them.

using Bytes = std::vector<unsigned char>;

struct Packet {
    Bytes data;
    int64_t granule = 0;
};

struct StreamOptions {
    int channels = 2;
    long rate = 44100;
    float quality = 0.6f;
    long frames = 44100 * 3;
    double sine = 0; // when set: a plain sine of this frequency, amplitude 0.5, in every channel
};

// Three header packets followed by the audio packets, granule positions set.
std::vector<Packet> EncodePackets(const StreamOptions& options);

// The packets of one logical stream as Ogg pages (headers flushed as an encoder does).
std::vector<Bytes> WritePages(const std::vector<Packet>& packets, int serial);

Bytes Concat(const std::vector<Bytes>& pages);
Bytes EncodeStream(const StreamOptions& options);

// A logical stream that no decoder recognises.
std::vector<Bytes> UnknownStreamPages(int serial, int packets);

// Pages of two logical streams, interleaved the way a muxer would.
Bytes Interleave(const std::vector<Bytes>& a, const std::vector<Bytes>& b);

// The decoded float output of libvorbisfile, put through the player's 16-bit rule.
std::vector<int16_t> ReferencePcm16(const Bytes& ogg, int* channels = nullptr,
                                    long* rate = nullptr);
int16_t ReferenceSample(float sample);

// The music the tests play: resource 130 when the build ships it, otherwise a stream of
// the same format made here and added as a test resource (again after ClearTestResources).
bool HaveShippedMusic();
const Bytes& MusicBytes();
int MusicId();

// Offset of the first page after the one on which the third packet ends.
long FirstAudioPageOffset(const Bytes& ogg);

// Adds bytes as a test resource and returns its id.
int AddStream(int id, const Bytes& bytes);

// Sets the channel count and rate in a stream's first (identification) header.
void PatchIdentification(std::vector<Packet>& packets, int channels, uint32_t rate);
