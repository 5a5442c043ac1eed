#pragma once

#include <vector>

// Measures of a finished stereo sound, used by the generator to level its sounds and by the
// content tests to check them.

// Integrated loudness in LUFS (ITU-R BS.1770-4: K-weighting, 400 ms blocks with 75 %
// overlap, absolute gate at -70 LUFS, relative gate 10 LU below), channels of equal weight.
double IntegratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          int rate);
// The largest sample magnitude in dBFS.
double PeakDbfs(const std::vector<float>& left, const std::vector<float>& right);
// The share (0..1) of the mid signal's energy at frequencies from hz up, from Hann-windowed
// blocks of 4096 samples.
double EnergyShareAbove(const std::vector<float>& left, const std::vector<float>& right, int rate,
                        double hz);
// The share of energy between lowHz and highHz.
double EnergyShareBetween(const std::vector<float>& left, const std::vector<float>& right, int rate,
                          double lowHz, double highHz);
