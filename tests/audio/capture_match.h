#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// Locating short stretches of a captured sound output inside the music it should hold.

// Mono (left channel) of interleaved 32-bit stereo, scaled to -1..1.
inline std::vector<float> LeftOfS32Stereo(const std::vector<unsigned char>& bytes) {
    std::vector<float> left;
    const size_t frames = bytes.size() / 8;
    left.reserve(frames);
    for (size_t i = 0; i < frames; ++i) {
        const unsigned char* p = &bytes[i * 8];
        int32_t v = static_cast<int32_t>(static_cast<uint32_t>(p[0]) | (uint32_t(p[1]) << 8) |
                                         (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24));
        left.push_back(static_cast<float>(v / 2147483648.0));
    }
    return left;
}

// The music resampled by linear interpolation from one rate to another.
inline std::vector<float> Resample(const std::vector<float>& in, double fromRate, double toRate) {
    std::vector<float> out;
    if (in.size() < 2) {
        return out;
    }
    const double step = fromRate / toRate;
    for (double t = 0; t + 1 < in.size(); t += step) {
        size_t i = static_cast<size_t>(t);
        double f = t - i;
        out.push_back(static_cast<float>(in[i] * (1 - f) + in[i + 1] * f));
    }
    return out;
}

struct Match {
    double correlation = 0;
    long position = -1; // sample index in the music
};

// Best normalised correlation of capture[start, start + length) against every position of the
// music: a coarse pass on every 4th sample, then a fine pass around the best coarse hit.
inline Match FindInMusic(const std::vector<float>& capture, size_t start, size_t length,
                         const std::vector<float>& music) {
    Match best;
    if (start + length > capture.size() || music.size() < length) {
        return best;
    }
    auto correlate = [&](size_t at, size_t stride) {
        double xy = 0, xx = 0, yy = 0;
        for (size_t i = 0; i < length; i += stride) {
            double x = capture[start + i];
            double y = music[at + i];
            xy += x * y;
            xx += x * x;
            yy += y * y;
        }
        return (xx > 0 && yy > 0) ? xy / std::sqrt(xx * yy) : 0.0;
    };
    size_t coarseAt = 0;
    double coarse = -2;
    for (size_t at = 0; at + length <= music.size(); at += 4) {
        double c = correlate(at, 4);
        if (c > coarse) {
            coarse = c;
            coarseAt = at;
        }
    }
    size_t from = coarseAt >= 8 ? coarseAt - 8 : 0;
    for (size_t at = from; at <= coarseAt + 8 && at + length <= music.size(); ++at) {
        double c = correlate(at, 1);
        if (c > best.correlation) {
            best.correlation = c;
            best.position = static_cast<long>(at);
        }
    }
    return best;
}
