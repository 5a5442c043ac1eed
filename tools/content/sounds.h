#pragma once

#include "tools/content/synth.h"

// Every sound is levelled to this integrated loudness with its peaks below the ceiling
// (with room for the encoder's overshoot).
constexpr double kLoudnessLufs = -16.0, kCeilingDbfs = -1.8;

// The music (130), about three and a half minutes.
StereoMix RenderMusic();
// The short chimes 132 and 133, exactly kChimeFrames long.
constexpr size_t kChimeFrames = 89964;
StereoMix RenderChime(int which);
