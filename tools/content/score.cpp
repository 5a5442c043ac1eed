#include "tools/content/score.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

constexpr int kBar = 6; // eighths in a bar of 3/4

int ParseNote(const std::string& name) {
    static const int steps[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    int n = steps[name[0] - 'A'];
    size_t i = 1;
    while (i < name.size() && (name[i] == '#' || name[i] == 'b'))
        n += name[i++] == '#' ? 1 : -1;
    const int octave = std::atoi(name.c_str() + i);
    return 12 * (octave + 1) + n;
}

// D major scale steps, used to add a diatonic voice below the tune.
int DiatonicBelow(int midi, int steps) {
    static const int scale[] = {2, 4, 6, 7, 9, 11, 13}; // D E F# G A B C#, as pitch classes
    int pc = ((midi % 12) + 12) % 12;
    int index = -1;
    for (int i = 0; i < 7; ++i)
        if (scale[i] % 12 == pc)
            index = i;
    if (index < 0)
        return midi - 3;
    int result = midi;
    for (int s = 0; s < steps; ++s) {
        const int cur = scale[index] % 12;
        index = (index + 6) % 7;
        const int next = scale[index] % 12;
        result -= (cur - next + 12) % 12;
    }
    return result;
}

struct Chord {
    int root; // midi, octave 2
    bool minor;
    bool seventh;
};

Chord ParseChord(const std::string& name) {
    Chord c{};
    size_t i = 1;
    std::string root(1, name[0]);
    if (i < name.size() && name[i] == '#')
        root += name[i++];
    c.root = ParseNote(root + "2");
    if (i < name.size() && name[i] == 'm')
        c.minor = true, ++i;
    c.seventh = i < name.size() && name[i] == '7';
    if (c.root > ParseNote("A2"))
        c.root -= 12;
    return c;
}

const char* kChordsA[] = {"D",  "Bm", "G", "A", "D", "F#m", "G", "A7",
                          "Bm", "G",  "D", "A", "G", "A",   "D", "D"};
const char* kChordsB[] = {"Bm", "F#m", "G",  "D", "Em", "A", "D",   "D",
                          "G",  "F#m", "Em", "A", "Bm", "G", "Em7", "A7"};
const char* kChordsCoda[] = {"G", "A", "F#m", "Bm", "G", "A", "D", "D"};
const char* kChordsOutro[] = {"D", "G", "D", "D"};

const char* kTuneA = "A4:2 D5:2 F#5:2 | F#5:3 E5:1 D5:2 | B4:2 D5:2 G5:2 | F#5:4 E5:2 |"
                     "A4:2 D5:2 F#5:2 | A5:3 G5:1 F#5:2 | E5:2 G5:2 B5:2 | A5:6 |"
                     "B5:3 A5:1 F#5:2 | G5:2 F#5:2 E5:2 | F#5:3 E5:1 D5:2 | E5:4 C#5:2 |"
                     "D5:2 E5:2 G5:2 | F#5:2 E5:2 C#5:2 | D5:6 | r:2 D5:2 E5:2";
const char* kTuneB = "B5:3 C#6:1 D6:2 | C#6:4 A5:2 | B5:2 A5:2 G5:2 | F#5:4 A5:2 |"
                     "G5:3 F#5:1 E5:2 | C#5:2 E5:2 A5:2 | F#5:6 | A5:2 F#5:2 A5:2 |"
                     "B5:2 D6:2 B5:2 | A5:3 F#5:1 C#5:2 | E5:2 G5:2 B5:2 | A5:4 G5:2 |"
                     "F#5:3 E5:1 D5:2 | D5:2 E5:2 B4:2 | E5:2 G5:2 D5:2 | C#5:2 E5:2 G5:2";
const char* kTuneCoda = "B5:3 A5:1 G5:2 | A5:2 E5:2 C#5:2 | F#5:3 E5:1 C#5:2 | D5:2 F#5:2 B5:2 |"
                        "G5:3 F#5:1 E5:2 | E5:2 A5:2 C#6:2 | D6:6 | A5:2 F#5:2 D5:2";
const char* kTuneOutro = "D5:6 | r:6 | A4:2 D5:2 F#5:2 | D6:6";

void Accompany(Score& s, const char* const* chords, int bars, double beat, double level,
               bool arpeggio, bool pad) {
    for (int b = 0; b < bars; ++b) {
        const Chord c = ParseChord(chords[b]);
        const double at = beat + b * kBar;
        const int third = c.minor ? 3 : 4;
        s.notes.push_back({at, 6, c.root, 0.55 * level, ScoreNote::Bass});
        if (b % 2 == 1)
            s.notes.push_back({at + 4, 2, c.root + 7, 0.3 * level, ScoreNote::Bass});
        if (arpeggio) {
            // Rising and falling broken chord in the middle of the keyboard.
            const int top = c.seventh ? c.root + 22 : c.root + 24;
            const int pattern[6] = {c.root + 12, c.root + 19, c.root + 12 + third + 12,
                                    c.root + 19, top,         c.root + 12 + third + 12};
            for (int i = 1; i < 6; ++i)
                s.notes.push_back(
                    {at + i, 1, pattern[i], (i % 2 ? 0.17 : 0.13) * level, ScoreNote::Arpeggio});
        }
        if (pad) {
            for (int tone : {c.root + 12, c.root + 12 + third, c.root + 19})
                s.notes.push_back({at, 6, tone, 0.05 * level, ScoreNote::Pad});
        }
    }
}

void AddTune(Score& s, const char* tune, double beat, double velocity, int transpose,
             int harmonyBelow) {
    std::vector<ScoreNote> phrase = ParsePhrase(tune, beat, velocity, ScoreNote::Melody, transpose);
    for (const ScoreNote& n : phrase) {
        s.notes.push_back(n);
        if (harmonyBelow > 0) {
            ScoreNote h = n;
            h.midi = DiatonicBelow(n.midi, harmonyBelow);
            h.velocity *= 0.45;
            h.voice = ScoreNote::Harmony;
            s.notes.push_back(h);
        }
    }
}

} // namespace

std::vector<ScoreNote> ParsePhrase(const std::string& text, double beat, double velocity,
                                   ScoreNote::Voice voice, int transpose) {
    std::vector<ScoreNote> notes;
    std::istringstream in(text);
    std::string token;
    double at = beat;
    int index = 0;
    while (in >> token) {
        if (token == "|")
            continue;
        const size_t colon = token.find(':');
        const double length = std::atof(token.c_str() + colon + 1);
        const std::string name = token.substr(0, colon);
        if (name != "r") {
            // Slight accents: the first beat of a bar sings out a little.
            const double accent = std::fmod(at, kBar) < 0.01 ? 1.1 : 0.95 + 0.05 * (index % 2);
            notes.push_back({at, length, ParseNote(name) + transpose, velocity * accent, voice});
        }
        at += length;
        ++index;
    }
    return notes;
}

Score ComposeWaltz() {
    Score s;
    double beat = 0;
    // Intro: the accompaniment alone.
    Accompany(s, kChordsA, 4, beat, 0.8, true, true);
    beat += 4 * kBar;
    // A: the tune.
    Accompany(s, kChordsA, 16, beat, 1.0, true, true);
    AddTune(s, kTuneA, beat, 0.6, 0, 0);
    beat += 16 * kBar;
    // A again, an octave higher with a voice a third below.
    Accompany(s, kChordsA, 16, beat, 0.9, true, true);
    AddTune(s, kTuneA, beat, 0.45, 12, 2);
    beat += 16 * kBar;
    // B: the minor-coloured middle, with the pad more present.
    Accompany(s, kChordsB, 16, beat, 1.1, true, true);
    AddTune(s, kTuneB, beat, 0.55, 0, 0);
    beat += 16 * kBar;
    // A once more, with a sixth below.
    Accompany(s, kChordsA, 16, beat, 1.0, true, true);
    AddTune(s, kTuneA, beat, 0.58, 0, 5);
    beat += 16 * kBar;
    // Coda and outro.
    Accompany(s, kChordsCoda, 8, beat, 0.95, true, true);
    AddTune(s, kTuneCoda, beat, 0.55, 0, 2);
    beat += 8 * kBar;
    Accompany(s, kChordsOutro, 4, beat, 0.7, false, true);
    AddTune(s, kTuneOutro, beat, 0.42, 0, 2);
    beat += 4 * kBar;
    s.eighths = beat;
    return s;
}
