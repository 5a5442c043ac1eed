#pragma once

#include "tools/content/synth.h"

#include <string>

// Encodes a stereo 44.1 kHz mix as Ogg Vorbis at the given VBR quality (0.6 gives a
// nominal 192 kbit/s) with a fixed stream serial number, so that runs repeat exactly.
bool WriteOggVorbis(const std::string& path, const StereoMix& mix, int serial, float quality,
                    const char* title);
