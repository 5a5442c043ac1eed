#pragma once

#include <string>
#include <vector>

// The piece behind the clock: a waltz in D major for music box over pad and bass.
struct ScoreNote {
    double beat;   // start, in eighth notes from the piece's beginning
    double length; // in eighth notes
    int midi;
    double velocity;
    enum Voice { Melody, Harmony, Arpeggio, Bass, Pad } voice;
};

struct Score {
    std::vector<ScoreNote> notes;
    double eighths = 0; // total length
};

Score ComposeWaltz();
// Parses "A4:2 D5:2 F#5:2 | r:6" (note:eighths) into notes from beat on.
std::vector<ScoreNote> ParsePhrase(const std::string& text, double beat, double velocity,
                                   ScoreNote::Voice voice, int transpose);
