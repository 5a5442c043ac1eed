// Whether a raw capture (16-bit little-endian, the music's channels and rate) is the
// decoded music played once by one copy: from the first sound on, sample for sample within
// rounding. A starved machine may stall the player past its lead; the device then plays
// silence for the gap, and what the player writes late is heard a ring later. So runs of
// silence may come (each at most MAX_SILENCE seconds, 1 by default; silence to the capture's end
// is after the end), and the capture may go on from another point of the music at most a
// ring back (after a silence: from where it stopped) or a little ahead, a few times. What is
// nowhere near (another copy's music mixed in, the music started over, noise) ends the match.
// Prints the seconds heard where they belong and the gaps; exits 1 when the seconds are fewer than
// asked or a cap is passed.
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr size_t NoPlace = static_cast<size_t>(-1);
constexpr size_t ResyncSamples = 64;  // that must agree where the capture goes on
constexpr double JumpBackS = 0.35;    // the player's ring (60000 bytes), and a little
constexpr double JumpAheadS = 0.5;    // a feed that skipped the time its device starved
// Pieces out of place: a few in all, and two more for each silence (a stall's late piece, then
// back to the time line). Two copies writing by turns jump without silences.
constexpr int MaxElsewhere = 10;
constexpr int ElsewherePerGap = 2;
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

// The place nearest `expected`, on the same channel, at most `back` samples before it or
// `ahead` after it, where the music holds the captured samples from `c` on.
size_t FindNear(const std::vector<int16_t>& captured, size_t c, const std::vector<int16_t>& music,
                size_t expected, size_t back, size_t ahead, size_t channels) {
    const size_t n = ResyncSamples;
    if (c + n > captured.size()) {
        return NoPlace;
    }
    for (size_t d = 0; d <= back || d <= ahead; d += channels) {
        if (d <= ahead && expected + d + n <= music.size() &&
            Agrees(captured, c, music, expected + d, n)) {
            return expected + d;
        }
        if (d > 0 && d <= back && d <= expected && Agrees(captured, c, music, expected - d, n)) {
            return expected - d;
        }
    }
    return NoPlace;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr,
                     "usage: fw_music_match CAPTURE.raw MUSIC.ogg MIN_SECONDS [MAX_SILENCE]\n");
        return 2;
    }
    const double maxSilenceS = argc == 5 ? std::atof(argv[4]) : 1.0;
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
    const size_t back = static_cast<size_t>(JumpBackS * samplesPerSecond);
    const size_t ahead = static_cast<size_t>(JumpAheadS * samplesPerSecond);
    const size_t budget = static_cast<size_t>(UnexplainedS * samplesPerSecond);
    size_t unexplained = 0;
    size_t silence = 0;
    size_t longest = 0;
    size_t sinceGap = 0; // the silence just passed
    size_t timeline = m; // where the music would be had nothing paused it
    size_t count = 0;
    int gaps = 0;
    int elsewhere = 0;
    while (c + ResyncSamples <= captured.size() && m < music.size()) {
        if (Near(captured[c], music[m])) {
            c++;
            m++;
            timeline++;
            count++;
            continue;
        }
        if (captured[c] == 0) {
            // Silence for a stall: the time goes on.
            size_t resume = FirstSound(captured, c);
            if (resume == captured.size()) {
                break; // silence after the end
            }
            resume -= (resume - c) % channels;
            silence += resume - c;
            longest = resume - c > longest ? resume - c : longest;
            m += resume - c;
            timeline += resume - c;
            // A server that paused the stream goes on where it stopped.
            sinceGap = resume - c;
            c = resume;
            gaps++;
            if (Near(captured[c], m < music.size() ? music[m] : 0)) {
                continue;
            }
        }
        // Back to the time line after following a paused stream: as far ahead as it lags.
        const size_t lag = timeline > m ? timeline - m : 0;
        size_t place = FindNear(captured, c, music, m, back + sinceGap, ahead + lag, channels);
        sinceGap = 0;
        if (place == NoPlace && unexplained < budget) {
            // Where a late piece meets the music's own, fewer samples than a resync needs
            // may be neither: a few are let pass.
            c += channels;
            m += channels;
            timeline += channels;
            unexplained += channels;
            continue;
        }
        if (place == NoPlace) {
            if (c + ResyncSamples <= captured.size()) {
                std::fprintf(stderr,
                             "fw_music_match: at %.2f s of the capture, sound that is not the "
                             "music from %.2f s back to %.2f s ahead\n",
                             c / samplesPerSecond, JumpBackS, JumpAheadS);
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
    std::printf("%.2f s of the music matched (%d gaps of silence, %.2f s in all, %.2f s the "
                "longest, %d pieces out of "
                "place, %.3f s neither)\n",
                seconds, gaps, silence / samplesPerSecond, longest / samplesPerSecond, elsewhere,
                unexplained / samplesPerSecond);
    if (elsewhere > MaxElsewhere + ElsewherePerGap * gaps) {
        std::fprintf(stderr, "fw_music_match: more than %d pieces out of place\n",
                     MaxElsewhere + ElsewherePerGap * gaps);
        return 1;
    }
    if (longest / samplesPerSecond > maxSilenceS) {
        std::fprintf(stderr, "fw_music_match: a silence of more than %.2f s\n", maxSilenceS);
        return 1;
    }
    return seconds >= std::atof(argv[3]) ? 0 : 1;
}
