#include "tools/content/sounds.h"

#include "tools/content/reverb.h"

StereoMix RenderChime(int which) {
    StereoMix mix(kChimeFrames);
    if (which == 0) {
        // Two rising strokes over a low hum.
        AddTine(mix, 0.01, NoteFrequency(81), 0.7, -0.2); // A5
        AddTine(mix, 0.29, NoteFrequency(86), 0.8, 0.2);  // D6
        AddTine(mix, 0.01, NoteFrequency(62), 0.25, 0.0); // D4
    } else {
        // Three falling strokes.
        AddTine(mix, 0.01, NoteFrequency(90), 0.6, 0.3);   // F#6
        AddTine(mix, 0.19, NoteFrequency(86), 0.65, 0.0);  // D6
        AddTine(mix, 0.37, NoteFrequency(81), 0.75, -0.3); // A5
        AddTine(mix, 0.37, NoteFrequency(57), 0.2, 0.0);   // A3
    }
    ApplyWoodenBox(mix, 0.18);
    ApplyReverb(mix, 0.22, 0.5);
    FadeOut(mix, 0.45);
    LevelLoudness(mix, kLoudnessLufs, kCeilingDbfs);
    return mix;
}
