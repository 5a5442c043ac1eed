#pragma once

#include "tools/content/synth.h"

// The music (130), about three and a half minutes.
StereoMix RenderMusic();
// The short chimes 132 and 133, exactly kChimeFrames long.
constexpr size_t kChimeFrames = 89964;
StereoMix RenderChime(int which);
