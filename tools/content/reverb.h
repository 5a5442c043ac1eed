#pragma once

#include "tools/content/synth.h"

// A small room: parallel damped combs and series all-passes per channel, with slightly
// different lengths left and right for width. wet is the share of reverberated sound.
void ApplyReverb(StereoMix& mix, double wet, double roomSize);
