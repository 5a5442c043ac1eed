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

// A music-box tooth plucked at start: the comb's bright, inharmonic attack and a ringing
// fundamental. pan -1 left .. 1 right.
void AddTine(StereoMix& mix, double start, double frequency, double velocity, double pan);
// Mixes the ringing of the box's wooden body under the sound (amount about 0.1 to 0.3).
void ApplyWoodenBox(StereoMix& mix, double amount);

// Fades (raised cosine) and the peak level of a finished mix.
void FadeIn(StereoMix& mix, double seconds);
void FadeOut(StereoMix& mix, double seconds);
void NormalizePeak(StereoMix& mix, double peak);
// Keeps every sample at or below ceiling (linear) with a look-ahead gain.
void LimitPeaks(StereoMix& mix, double ceiling);
// Brings the mix to the integrated loudness lufs, its peaks held at or below ceilingDb.
void LevelLoudness(StereoMix& mix, double lufs, double ceilingDb);
