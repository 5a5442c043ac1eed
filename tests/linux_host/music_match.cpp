// Whether a raw capture (16-bit little-endian, the music's channels and rate) is the
// decoded music: from the first sound on, sample for sample within rounding. Prints the
// seconds that match up to the first difference; exits 1 when they are fewer than asked.
// (A starved machine may stall the player past its lead, and the device then replays older
// ring contents, as DirectSound's looping buffer would: so only the span before counts.)
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

size_t FirstSound(const std::vector<int16_t>& s) {
    size_t i = 0;
    while (i < s.size() && s[i] == 0) {
        i++;
    }
    return i;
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
    size_t count = 0;
    while (c + count < captured.size() && m + count < music.size()) {
        int d = captured[c + count] - music[m + count];
        if (d > 2 || d < -2) {
            std::fprintf(
                stderr,
                "fw_music_match: sample %zu after the first sound is %d, the music has %d\n", count,
                captured[c + count], music[m + count]);
            break;
        }
        count++;
    }
    double seconds = count / samplesPerSecond;
    std::printf("%.2f s of the music matched\n", seconds);
    return seconds >= std::atof(argv[3]) ? 0 : 1;
}
