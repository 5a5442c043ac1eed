#include "tests/audio/test_streams.h"

#include <cmath>
#include <cstring>

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include "gfx/resource_lookup.h"

std::vector<Packet> EncodePackets(const StreamOptions& options) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, options.channels, options.rate, options.quality);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "test tone");
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);

    std::vector<Packet> packets;
    ogg_packet header[3];
    vorbis_analysis_headerout(&dsp, &comment, &header[0], &header[1], &header[2]);
    for (ogg_packet& p : header) {
        packets.push_back(Packet{Bytes(p.packet, p.packet + p.bytes), p.granulepos});
    }

    // A few tones per channel with a little noise, so that every channel differs.
    uint32_t seed = 12345;
    long done = 0;
    const long chunk = 1024;
    bool ended = false;
    while (!ended) {
        long n = options.frames - done;
        if (n > chunk) {
            n = chunk;
        }
        if (n > 0) {
            float** in = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (long i = 0; i < n; ++i) {
                double t = static_cast<double>(done + i) / options.rate;
                for (int c = 0; c < options.channels; ++c) {
                    seed = seed * 1664525u + 1013904223u;
                    double noise = (static_cast<double>(seed >> 8) / 16777216.0 - 0.5) * 0.05;
                    if (options.sine > 0) {
                        in[c][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * options.sine * t));
                        continue;
                    }
                    in[c][i] = static_cast<float>(
                        0.4 * std::sin(2 * M_PI * (220 + 110 * c) * t) +
                        0.2 * std::sin(2 * M_PI * 3 * t) * std::sin(2 * M_PI * 1250 * t) + noise);
                }
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
            ended = true;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet p;
            while (vorbis_bitrate_flushpacket(&dsp, &p)) {
                packets.push_back(Packet{Bytes(p.packet, p.packet + p.bytes), p.granulepos});
            }
        }
    }
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return packets;
}

namespace {

Bytes PageBytes(const ogg_page& page) {
    Bytes bytes(page.header, page.header + page.header_len);
    bytes.insert(bytes.end(), page.body, page.body + page.body_len);
    return bytes;
}

} // namespace

std::vector<Bytes> WritePages(const std::vector<Packet>& packets, int serial) {
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    std::vector<Bytes> pages;
    ogg_page page;
    for (size_t i = 0; i < packets.size(); ++i) {
        ogg_packet p;
        std::memset(&p, 0, sizeof p);
        p.packet = const_cast<unsigned char*>(packets[i].data.data());
        p.bytes = static_cast<long>(packets[i].data.size());
        p.b_o_s = i == 0;
        p.e_o_s = i + 1 == packets.size();
        p.granulepos = packets[i].granule;
        p.packetno = static_cast<ogg_int64_t>(i);
        ogg_stream_packetin(&os, &p);
        // The first header alone on the first page, the other two on the second.
        if (i == 0 || i == 2) {
            while (ogg_stream_flush_fill(&os, &page, 1 << 16)) {
                pages.push_back(PageBytes(page));
            }
        } else {
            while (ogg_stream_pageout(&os, &page)) {
                pages.push_back(PageBytes(page));
            }
        }
    }
    while (ogg_stream_flush(&os, &page)) {
        pages.push_back(PageBytes(page));
    }
    ogg_stream_clear(&os);
    return pages;
}

Bytes Concat(const std::vector<Bytes>& pages) {
    Bytes all;
    for (const Bytes& p : pages) {
        all.insert(all.end(), p.begin(), p.end());
    }
    return all;
}

Bytes EncodeStream(const StreamOptions& options) {
    return Concat(WritePages(EncodePackets(options), 0x5eed));
}

std::vector<Bytes> UnknownStreamPages(int serial, int packets) {
    std::vector<Packet> list;
    for (int i = 0; i < packets; ++i) {
        Packet p;
        p.data.assign(300 + 37 * i, static_cast<unsigned char>(i));
        std::memcpy(p.data.data(), "\x7fquux", 5);
        p.granule = i;
        list.push_back(p);
    }
    return WritePages(list, serial);
}

Bytes Interleave(const std::vector<Bytes>& a, const std::vector<Bytes>& b) {
    // Both first pages (beginnings of stream) come first, as Ogg requires.
    Bytes all;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() || j < b.size()) {
        if (i < a.size()) {
            all.insert(all.end(), a[i].begin(), a[i].end());
            ++i;
        }
        if (j < b.size()) {
            all.insert(all.end(), b[j].begin(), b[j].end());
            ++j;
        }
    }
    return all;
}

int16_t ReferenceSample(float sample) {
    float s = static_cast<float>(sample * 32767.0 + 0.5);
    double v = std::floor(s);
    if (v > 32767.0) {
        return 32767;
    }
    if (v < -32768.0) {
        return -32768;
    }
    return static_cast<int16_t>(v);
}

namespace {

struct MemoryFile {
    const Bytes* bytes;
    size_t position;
};

size_t MemoryRead(void* out, size_t size, size_t count, void* source) {
    MemoryFile* file = static_cast<MemoryFile*>(source);
    size_t want = size * count;
    size_t left = file->bytes->size() - file->position;
    if (want > left) {
        want = left;
    }
    std::memcpy(out, file->bytes->data() + file->position, want);
    file->position += want;
    return size ? want / size : 0;
}

int MemorySeek(void* source, ogg_int64_t offset, int whence) {
    MemoryFile* file = static_cast<MemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? static_cast<ogg_int64_t>(file->position)
                                            : static_cast<ogg_int64_t>(file->bytes->size());
    ogg_int64_t target = base + offset;
    if (target < 0 || target > static_cast<ogg_int64_t>(file->bytes->size())) {
        return -1;
    }
    file->position = static_cast<size_t>(target);
    return 0;
}

long MemoryTell(void* source) {
    return static_cast<long>(static_cast<MemoryFile*>(source)->position);
}

} // namespace

std::vector<int16_t> ReferencePcm16(const Bytes& ogg, int* channels, long* rate) {
    std::vector<int16_t> out;
    MemoryFile file{&ogg, 0};
    ov_callbacks callbacks{MemoryRead, MemorySeek, nullptr, MemoryTell};
    OggVorbis_File vf;
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) {
        return out;
    }
    vorbis_info* vi = ov_info(&vf, -1);
    if (channels) {
        *channels = vi->channels;
    }
    if (rate) {
        *rate = vi->rate;
    }
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        long frames = ov_read_float(&vf, &pcm, 4096, &section);
        if (frames == OV_HOLE) {
            continue;
        }
        if (frames <= 0) {
            break;
        }
        int n = ov_info(&vf, section)->channels;
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < n; ++c) {
                out.push_back(ReferenceSample(pcm[c][i]));
            }
        }
    }
    ov_clear(&vf);
    return out;
}

bool HaveShippedMusic() {
    static const bool shipped = LookupImageResource(130).size > 0;
    return shipped;
}

const Bytes& MusicBytes() {
    static const Bytes music = [] {
        if (HaveShippedMusic()) {
            ResourceBytes r = LookupImageResource(130);
            const unsigned char* p = static_cast<const unsigned char*>(r.data);
            return Bytes(p, p + r.size);
        }
        StreamOptions options;
        options.frames = 44100 * 8;
        return EncodeStream(options);
    }();
    return music;
}

int MusicId() {
    if (HaveShippedMusic()) {
        return 130;
    }
    return AddStream(930, MusicBytes());
}

int AddStream(int id, const Bytes& bytes) {
    AddTestResource(id, bytes);
    return id;
}

void PatchIdentification(std::vector<Packet>& packets, int channels, uint32_t rate) {
    Bytes& ident = packets[0].data;
    ident[11] = static_cast<unsigned char>(channels);
    for (int i = 0; i < 4; ++i) {
        ident[12 + i] = static_cast<unsigned char>(rate >> (8 * i));
    }
}

long FirstAudioPageOffset(const Bytes& ogg) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* space = ogg_sync_buffer(&sync, static_cast<long>(ogg.size()));
    std::memcpy(space, ogg.data(), ogg.size());
    ogg_sync_wrote(&sync, static_cast<long>(ogg.size()));
    ogg_page page;
    long offset = 0;
    int packets = 0;
    while (packets < 3 && ogg_sync_pageout(&sync, &page) == 1) {
        offset += page.header_len + page.body_len;
        // Packets that end on this page.
        for (int i = 0; i < page.header[26]; ++i) {
            if (page.header[27 + i] < 255) {
                ++packets;
            }
        }
    }
    ogg_sync_clear(&sync);
    return offset;
}
