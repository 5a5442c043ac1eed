#include "tools/content/synth.h"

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

void AddBell(StereoMix& mix, double start, double frequency, double velocity, double pan) {
    static const Partial partials[] = {{1.0, 1.0, 2.4},    {2.0, 0.26, 1.1},    {3.0, 0.08, 0.55},
                                       {4.07, 0.05, 0.32}, {5.95, 0.022, 0.16}, {8.6, 0.01, 0.08}};
    // Higher notes ring shorter, as on a real comb.
    const double shorten = std::pow(440.0 / frequency, 0.4);
    const size_t at = size_t(std::max(0.0, start) * kSampleRate);
    double l, r;
    for (const Partial& p : partials) {
        PanGains(pan + (p.ratio > 1.5 ? 0.15 : 0), &l, &r);
        AddDecaying(mix, at, frequency * p.ratio, velocity * p.amplitude, p.decaySeconds * shorten,
                    0.0025, l, r, 0);
    }
    // The detuned twin of the fundamental, a little to the other side.
    PanGains(-pan * 0.6, &l, &r);
    AddDecaying(mix, at, frequency * 1.0012, velocity * 0.35, 2.0 * shorten, 0.004, l, r, 1.0);
}

void AddPad(StereoMix& mix, double start, double duration, double frequency, double velocity,
            double pan) {
    const double swell = std::min(0.9, duration * 0.35);
    const size_t at = size_t(std::max(0.0, start) * kSampleRate);
    const size_t length = size_t((duration + swell) * kSampleRate);
    const size_t rise = size_t(swell * kSampleRate), hold = size_t(duration * kSampleRate);
    for (int voice = 0; voice < 2; ++voice) {
        const double f = frequency * (voice == 0 ? 0.9977 : 1.0023);
        double l, r;
        PanGains(pan + (voice == 0 ? -0.35 : 0.35), &l, &r);
        for (int h = 1; h <= 5; ++h) {
            const double amp = velocity / std::pow(h, 1.7);
            const double w = 2 * M_PI * f * h / kSampleRate;
            if (f * h > 12000)
                break;
            const double cw = std::cos(w), sw = std::sin(w);
            double c = std::cos(h * 0.7 + voice), s = std::sin(h * 0.7 + voice);
            for (size_t n = 0; n < length && at + n < mix.Frames(); ++n) {
                double env;
                if (n < rise)
                    env = 0.5 - 0.5 * std::cos(M_PI * double(n) / double(rise));
                else if (n < hold)
                    env = 1.0;
                else
                    env = 0.5 + 0.5 * std::cos(M_PI * double(n - hold) / double(length - hold));
                const float v = float(amp * env * s);
                mix.left[at + n] += float(l) * v;
                mix.right[at + n] += float(r) * v;
                const double nc = c * cw - s * sw;
                s = s * cw + c * sw;
                c = nc;
            }
        }
    }
}

void AddBass(StereoMix& mix, double start, double frequency, double velocity) {
    static const Partial partials[] = {{1.0, 1.0, 1.6}, {2.0, 0.32, 0.7}, {3.0, 0.1, 0.3}};
    const size_t at = size_t(std::max(0.0, start) * kSampleRate);
    for (const Partial& p : partials)
        AddDecaying(mix, at, frequency * p.ratio, velocity * p.amplitude, p.decaySeconds, 0.012,
                    0.72, 0.69, 0);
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
