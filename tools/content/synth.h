#pragma once

#include <cstddef>
#include <vector>

constexpr int kSampleRate = 44100;

// A stereo mix being built, in float samples of nominal range -1..1.
struct StereoMix {
    explicit StereoMix(size_t frames) : left(frames, 0.f), right(frames, 0.f) {}
    std::vector<float> left, right;
    size_t Frames() const { return left.size(); }
};

double NoteFrequency(int midiNote);

// A struck music-box/celesta tone: a few partials, each decaying on its own, the
// fundamental doubled with a slight detune for shimmer. pan -1 left .. 1 right.
void AddBell(StereoMix& mix, double start, double frequency, double velocity, double pan);
// A soft bowed pad tone held for duration seconds with slow swells in and out.
void AddPad(StereoMix& mix, double start, double duration, double frequency, double velocity,
            double pan);
// A round plucked bass tone.
void AddBass(StereoMix& mix, double start, double frequency, double velocity);

// Fades (raised cosine) and the peak level of a finished mix.
void FadeIn(StereoMix& mix, double seconds);
void FadeOut(StereoMix& mix, double seconds);
void NormalizePeak(StereoMix& mix, double peak);
