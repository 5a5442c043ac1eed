// Whether a raw capture (16-bit little-endian, the music's channels and rate) is the
// decoded music played by one copy: from the first sound on, sample for sample within
// rounding. A starved machine may stall the player past its lead; the device then plays
// silence for the gap, and what the player writes late is heard a ring later. So a run of
// silence may come anywhere, and the capture may go on from another point of the music
// near the expected one; what is nowhere in the music (another copy's music mixed in,
// noise) ends the match. Prints the seconds heard where they belong and the gaps; exits 1
// when the seconds are fewer than asked.
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr size_t NoPlace = static_cast<size_t>(-1);
constexpr size_t ResyncSamples = 64;  // that must agree where the capture goes on
constexpr double ResyncRadiusS = 3.0; // how far from the expected point it may go on
constexpr double UnexplainedS = 0.05; // at most, in all, that is neither music nor silence

size_t FirstSound(const std::vector<int16_t>& s, size_t from = 0) {
    size_t i = from;
    while (i < s.size() && s[i] == 0) {
        i++;
    }
    return i;
}

bool Near(int16_t a, int16_t b) {
    int d = a - b;
    return d <= 2 && d >= -2;
}

bool Agrees(const std::vector<int16_t>& captured, size_t c, const std::vector<int16_t>& music,
            size_t m, size_t n) {
    for (size_t k = 0; k < n; k++) {
        if (!Near(captured[c + k], music[m + k])) {
            return false;
        }
    }
    return true;
}

// The place nearest `expected`, on the same channel and within `radius` samples, where the
// music holds the captured samples from `c` on.
size_t FindNear(const std::vector<int16_t>& captured, size_t c, const std::vector<int16_t>& music,
                size_t expected, size_t radius, size_t channels) {
    const size_t n = ResyncSamples;
    if (c + n > captured.size()) {
        return NoPlace;
    }
    for (size_t d = 0; d <= radius; d += channels) {
        if (expected + d + n <= music.size() && Agrees(captured, c, music, expected + d, n)) {
            return expected + d;
        }
        if (d > 0 && d <= expected && Agrees(captured, c, music, expected - d, n)) {
            return expected - d;
        }
    }
    return NoPlace;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fw_music_match CAPTURE.raw MUSIC.ogg MIN_SECONDS\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> captured(bytes.size() / 2);
    for (size_t i = 0; i < captured.size(); i++) {
        captured[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                           (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    OggVorbis_File file;
    if (ov_fopen(argv[2], &file) != 0) {
        std::fprintf(stderr, "fw_music_match: cannot read %s\n", argv[2]);
        return 2;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const size_t channels = static_cast<size_t>(info->channels);
    const double samplesPerSecond = static_cast<double>(info->rate) * info->channels;
    std::vector<int16_t> music;
    char buffer[8192];
    int section = 0;
    long n = 0;
    while ((n = ov_read(&file, buffer, sizeof buffer, 0, 2, 1, &section)) > 0) {
        const int16_t* p = reinterpret_cast<const int16_t*>(buffer);
        music.insert(music.end(), p, p + n / 2);
    }
    ov_clear(&file);

    size_t c = FirstSound(captured);
    size_t m = FirstSound(music);
    if (c % channels != m % channels) {
        std::fprintf(stderr,
                     "fw_music_match: the first sound is not on the music's first channel\n");
        return 1;
    }
    const size_t radius = static_cast<size_t>(ResyncRadiusS * samplesPerSecond);
    const size_t budget = static_cast<size_t>(UnexplainedS * samplesPerSecond);
    size_t unexplained = 0;
    size_t count = 0;
    int gaps = 0;
    int elsewhere = 0;
    while (c + ResyncSamples <= captured.size() && m < music.size()) {
        if (Near(captured[c], music[m])) {
            c++;
            m++;
            count++;
            continue;
        }
        if (captured[c] == 0) {
            // Silence for a stall: the time goes on.
            size_t resume = FirstSound(captured, c);
            resume -= (resume - c) % channels;
            m += resume - c;
            c = resume;
            gaps++;
            if (Near(captured[c], m < music.size() ? music[m] : 0)) {
                continue;
            }
        }
        size_t place = FindNear(captured, c, music, m, radius, channels);
        if (place == NoPlace && unexplained < budget) {
            // Where a late piece meets the music's own, fewer samples than a resync needs
            // may be neither: a few are let pass.
            c += channels;
            m += channels;
            unexplained += channels;
            continue;
        }
        if (place == NoPlace) {
            if (c + ResyncSamples <= captured.size()) {
                std::fprintf(stderr,
                             "fw_music_match: at %.2f s of the capture, sound that is not the "
                             "music within %.0f s\n",
                             c / samplesPerSecond, ResyncRadiusS);
                count = 0;
            }
            break;
        }
        if (place != m) {
            elsewhere++;
        }
        m = place;
    }
    double seconds = count / samplesPerSecond;
    std::printf("%.2f s of the music matched (%d gaps of silence, %d pieces out of place, %.3f s "
                "neither)\n",
                seconds, gaps, elsewhere, unexplained / samplesPerSecond);
    return seconds >= std::atof(argv[3]) ? 0 : 1;
}
