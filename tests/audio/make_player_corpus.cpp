// Writes the player fuzzer's seeds that reach decoding: Ogg Vorbis streams whose three
// headers are intact and whose audio packets are damaged, each in pages with valid
// checksums, so that the damage reaches the decoder and is not dropped as a bad page.
//   make_player_corpus DIR
#include <cstdio>
#include <functional>
#include <string>

#include "tests/audio/test_streams.h"

namespace {

uint32_t seed = 2026;
unsigned char Noise() {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<unsigned char>(seed >> 24);
}

// Changes every audio packet (those after the three headers) with damage(index, packet).
Bytes Damaged(StreamOptions options, const std::function<void(size_t, Packet&)>& damage) {
    std::vector<Packet> packets = EncodePackets(options);
    for (size_t i = 3; i < packets.size(); ++i) {
        damage(i - 3, packets[i]);
    }
    return Concat(WritePages(packets, 0x5eed));
}

bool Write(const std::string& path, const Bytes& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    StreamOptions stereo;
    stereo.rate = 22050;
    stereo.quality = 0.1f;
    stereo.frames = 22050 / 2;
    StreamOptions mono = stereo;
    mono.channels = 1;
    mono.rate = 8000;
    mono.frames = 4000;
    StreamOptions six = stereo;
    six.channels = 6;
    six.frames = 22050 / 4;

    struct Seed {
        const char* name;
        Bytes bytes;
    };
    const Seed seeds[] = {
        {"damaged_truncated.ogg",
         Damaged(stereo, [](size_t, Packet& p) { p.data.resize(p.data.size() / 2); })},
        {"damaged_flipped.ogg", Damaged(stereo,
                                        [](size_t, Packet& p) {
                                            for (size_t i = 1; i < p.data.size(); i += 7) {
                                                p.data[i] ^= 0x5a;
                                            }
                                        })},
        {"damaged_noise.ogg", Damaged(stereo,
                                      [](size_t, Packet& p) {
                                          for (unsigned char& b : p.data) {
                                              b = Noise();
                                          }
                                      })},
        {"damaged_empty.ogg", Damaged(stereo,
                                      [](size_t i, Packet& p) {
                                          if (i % 2 == 1) {
                                              p.data.clear();
                                          }
                                      })},
        {"damaged_not_audio.ogg",
         Damaged(stereo,
                 [](size_t i, Packet& p) {
                     if (i % 3 == 0) {
                         p.data[0] |= 1; // a header packet's type bit among the audio
                     }
                 })},
        {"damaged_huge_packet.ogg", Damaged(stereo,
                                            [](size_t i, Packet& p) {
                                                if (i == 2) {
                                                    p.data.resize(9000);
                                                    for (size_t k = 1; k < p.data.size(); ++k) {
                                                        p.data[k] = Noise();
                                                    }
                                                }
                                            })},
        {"damaged_granules.ogg", Damaged(stereo,
                                         [](size_t i, Packet& p) {
                                             p.granule = i % 2 == 0 ? -2 - static_cast<int64_t>(i)
                                                                    : INT64_MAX - 7;
                                         })},
        {"damaged_mono_8k.ogg",
         Damaged(mono, [](size_t i, Packet& p) { p.data.resize(p.data.size() * (i % 4) / 4); })},
        {"damaged_six_channels.ogg", Damaged(six,
                                             [](size_t, Packet& p) {
                                                 for (size_t i = 2; i < p.data.size(); i += 5) {
                                                     p.data[i] = Noise();
                                                 }
                                             })},
    };
    for (const Seed& s : seeds) {
        if (!Write(dir + "/" + s.name, s.bytes)) {
            std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), s.name);
            return 1;
        }
        std::printf("%s: %zu bytes\n", s.name, s.bytes.size());
    }
    return 0;
}
