#include "tools/content/synth.h"

#include "tools/content/noise.h"
#include "tools/content/sound_measure.h"

#include <algorithm>
#include <cmath>

namespace {

struct Partial {
    double ratio, amplitude, decaySeconds;
};

// Ring of a partial at the given amplitude, starting with a short raised-cosine attack so
// that no tone starts with a step.
void AddDecaying(StereoMix& mix, size_t start, double frequency, double amplitude,
                 double decaySeconds, double attackSeconds, double gainL, double gainR,
                 double phase) {
    if (frequency >= kSampleRate * 0.45)
        return;
    const double w = 2 * M_PI * frequency / kSampleRate;
    const double cw = std::cos(w), sw = std::sin(w);
    double c = std::cos(phase), s = std::sin(phase);
    const double decay = std::exp(-1.0 / (decaySeconds * kSampleRate));
    const size_t attack = size_t(attackSeconds * kSampleRate) + 1;
    double env = amplitude;
    for (size_t i = start; i < mix.Frames() && env > amplitude * 1e-5; ++i) {
        const size_t n = i - start;
        double a = env;
        if (n < attack)
            a *= 0.5 - 0.5 * std::cos(M_PI * double(n) / double(attack));
        const float v = float(a * s);
        mix.left[i] += float(gainL) * v;
        mix.right[i] += float(gainR) * v;
        const double nc = c * cw - s * sw;
        s = s * cw + c * sw;
        c = nc;
        env *= decay;
    }
}

void PanGains(double pan, double* l, double* r) {
    const double a = (std::clamp(pan, -1.0, 1.0) + 1) * M_PI / 4;
    *l = std::cos(a);
    *r = std::sin(a);
}

} // namespace

double NoteFrequency(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

void AddTine(StereoMix& mix, double start, double frequency, double velocity, double pan) {
    // A steel tooth plucked by a pin: the bending modes of a clamped bar (1, 6.27, 17.55,
    // 34.4), torsional modes between them, and a trace of the octave from the tooth's
    // stiffness. The upper modes die within a fraction of a second.
    static const Partial partials[] = {{1.0, 1.0, 2.2},     {2.02, 0.05, 0.9},  {3.93, 0.08, 0.45},
                                       {5.86, 0.14, 0.3},   {6.27, 0.62, 0.85}, {11.4, 0.22, 0.3},
                                       {17.55, 0.36, 0.26}, {34.4, 0.1, 0.06}};
    // Higher teeth are shorter and ring shorter.
    const double shorten = std::pow(440.0 / frequency, 0.4);
    const size_t at = size_t(std::max(0.0, start) * kSampleRate);
    double l, r;
    int k = 0;
    for (const Partial& p : partials) {
        PanGains(pan + (p.ratio > 1.5 ? 0.12 : 0), &l, &r);
        AddDecaying(mix, at, frequency * p.ratio, velocity * p.amplitude, p.decaySeconds * shorten,
                    0.0004, l, r, 1.3 * k++);
    }
    // The click of the pin leaving the tooth: a few milliseconds of bright noise.
    PanGains(pan, &l, &r);
    const size_t click = size_t(0.012 * kSampleRate);
    const uint32_t seed = uint32_t(frequency * 16) ^ uint32_t(at);
    double previous = 0;
    for (size_t n = 0; n < click && at + n < mix.Frames(); ++n) {
        const double noise = Hash01(int32_t(n), 0, seed) * 2 - 1;
        const double bright = noise - previous; // a first difference tilts it upwards
        previous = noise;
        const double env =
            std::exp(-double(n) / (0.0022 * kSampleRate)) * (n < 8 ? double(n) / 8 : 1.0);
        const float v = float(0.11 * velocity * env * bright);
        mix.left[at + n] += float(l) * v;
        mix.right[at + n] += float(r) * v;
    }
}

void ApplyWoodenBox(StereoMix& mix, double amount) {
    // The case's body modes: a few band-passes whose ringing is mixed under the comb.
    struct Mode {
        double hz, q, gain;
    };
    static const Mode modes[] = {{235, 7, 1.0}, {520, 9, 0.8}, {1140, 11, 0.55}, {2350, 9, 0.3}};
    for (std::vector<float>* ch : {&mix.left, &mix.right}) {
        std::vector<float> body(ch->size(), 0.f);
        for (const Mode& m : modes) {
            const double w = 2 * M_PI * m.hz / kSampleRate, alpha = std::sin(w) / (2 * m.q);
            const double a0 = 1 + alpha;
            const double b0 = alpha / a0, b2 = -alpha / a0;
            const double a1 = -2 * std::cos(w) / a0, a2 = (1 - alpha) / a0;
            double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            for (size_t i = 0; i < ch->size(); ++i) {
                const double x = (*ch)[i];
                const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
                x2 = x1;
                x1 = x;
                y2 = y1;
                y1 = y;
                body[i] += float(m.gain * y);
            }
        }
        for (size_t i = 0; i < ch->size(); ++i)
            (*ch)[i] += float(amount) * body[i];
    }
}

void FadeIn(StereoMix& mix, double seconds) {
    const size_t n = std::min(mix.Frames(), size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(0.5 - 0.5 * std::cos(M_PI * double(i) / double(n)));
        mix.left[i] *= g;
        mix.right[i] *= g;
    }
}

void FadeOut(StereoMix& mix, double seconds) {
    const size_t total = mix.Frames();
    const size_t n = std::min(total, size_t(seconds * kSampleRate));
    for (size_t i = 0; i < n; ++i) {
        const float g = float(0.5 + 0.5 * std::cos(M_PI * double(i + 1) / double(n)));
        mix.left[total - n + i] *= g;
        mix.right[total - n + i] *= g;
    }
}

void NormalizePeak(StereoMix& mix, double peak) {
    float highest = 1e-9f;
    for (size_t i = 0; i < mix.Frames(); ++i)
        highest = std::max({highest, std::fabs(mix.left[i]), std::fabs(mix.right[i])});
    const float g = float(peak / highest);
    for (size_t i = 0; i < mix.Frames(); ++i) {
        mix.left[i] *= g;
        mix.right[i] *= g;
    }
}

void LimitPeaks(StereoMix& mix, double ceiling) {
    // The gain each sample needs, released slowly (80 ms) and met ahead of time with a 2 ms
    // ramp, so that no sample passes the ceiling and no gain step is heard.
    const size_t n = mix.Frames();
    std::vector<float> gain(n);
    for (size_t i = 0; i < n; ++i) {
        const float peak = std::max(std::fabs(mix.left[i]), std::fabs(mix.right[i]));
        gain[i] = peak > ceiling ? float(ceiling / peak) : 1.f;
    }
    const double release = 1 - std::exp(-1.0 / (0.08 * kSampleRate));
    for (size_t i = 1; i < n; ++i)
        gain[i] = std::min(gain[i], float(gain[i - 1] + (1 - gain[i - 1]) * release));
    const float ramp = 1.f / float(0.002 * kSampleRate);
    for (size_t i = n - 1; i-- > 0;)
        gain[i] = std::min(gain[i], gain[i + 1] + ramp);
    for (size_t i = 0; i < n; ++i) {
        mix.left[i] *= gain[i];
        mix.right[i] *= gain[i];
    }
}

void LevelLoudness(StereoMix& mix, double lufs, double ceilingDb) {
    const double ceiling = std::pow(10.0, ceilingDb / 20);
    for (int round = 0; round < 4; ++round) {
        const double now = IntegratedLoudness(mix.left, mix.right, kSampleRate);
        const float g = float(std::pow(10.0, (lufs - now) / 20));
        for (size_t i = 0; i < mix.Frames(); ++i) {
            mix.left[i] *= g;
            mix.right[i] *= g;
        }
        LimitPeaks(mix, ceiling);
    }
}
