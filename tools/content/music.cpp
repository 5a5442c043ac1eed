#include "tools/content/sounds.h"

#include "tools/content/noise.h"
#include "tools/content/reverb.h"
#include "tools/content/score.h"

namespace {

constexpr double kEighthSeconds = 60.0 / 72.0 / 2.0;
constexpr double kTailSeconds = 8.0;

} // namespace

StereoMix RenderMusic() {
    const Score score = ComposeWaltz();
    const double length = score.eighths * kEighthSeconds + kTailSeconds;
    StereoMix mix(size_t(length * kSampleRate));
    for (size_t i = 0; i < score.notes.size(); ++i) {
        const ScoreNote& n = score.notes[i];
        // A player's small unevenness, the same on every run.
        const double jitter = (Hash01(int32_t(i), 0, 77) - 0.5) * 0.012;
        const double t = 0.5 + n.beat * kEighthSeconds + jitter;
        const double f = NoteFrequency(n.midi);
        // All on one comb: the tune in the middle, the accompaniment's chords rolled and
        // repeated as a box's cylinder plays them, the bass on its long low teeth.
        switch (n.voice) {
        case ScoreNote::Melody:
            AddTine(mix, t, f, n.velocity, 0.15);
            break;
        case ScoreNote::Harmony:
            AddTine(mix, t + 0.006, f, n.velocity * 0.9, -0.3);
            break;
        case ScoreNote::Arpeggio:
            AddTine(mix, t, f, n.velocity, (i % 2) ? -0.45 : 0.35);
            break;
        case ScoreNote::Bass:
            AddTine(mix, t, f, n.velocity * 0.6, 0.0);
            break;
        case ScoreNote::Pad:
            for (double at = 0; at < n.length; at += 2)
                AddTine(mix, t + at * kEighthSeconds + 0.012 * (n.midi % 3), f,
                        n.velocity * (at == 0 ? 0.5 : 0.3), (n.midi % 3 - 1) * 0.4);
            break;
        }
    }
    ApplyWoodenBox(mix, 0.18);
    ApplyReverb(mix, 0.22, 0.55);
    FadeIn(mix, 4.0);
    FadeOut(mix, 9.0);
    LevelLoudness(mix, kLoudnessLufs, kCeilingDbfs);
    return mix;
}
