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
        switch (n.voice) {
        case ScoreNote::Melody:
            AddBell(mix, t, f, n.velocity, 0.15);
            break;
        case ScoreNote::Harmony:
            AddBell(mix, t + 0.006, f, n.velocity, -0.3);
            break;
        case ScoreNote::Arpeggio:
            AddBell(mix, t, f, n.velocity, (i % 2) ? -0.45 : 0.35);
            break;
        case ScoreNote::Bass:
            AddBass(mix, t, f, n.velocity);
            break;
        case ScoreNote::Pad:
            AddPad(mix, t, n.length * kEighthSeconds, f, n.velocity, (n.midi % 3 - 1) * 0.4);
            break;
        }
    }
    ApplyReverb(mix, 0.3, 0.62);
    FadeIn(mix, 4.0);
    FadeOut(mix, 9.0);
    NormalizePeak(mix, 0.78);
    return mix;
}
