#include "tools/content/sound_measure.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace {

// A biquad in direct form I.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double Run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The K-weighting pair for any rate (the 48 kHz filters of BS.1770 re-derived from their
// analogue prototypes): a high shelf of about +4 dB above 1.5 kHz, then a high pass at 38 Hz.
Biquad Shelf(int rate) {
    const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate);
    const double vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad HighPass(int rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    return {1 / a0, -2 / a0, 1 / a0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w(std::cos(-2 * M_PI / len), std::sin(-2 * M_PI / len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> wn(1);
            for (size_t j = 0; j < len / 2; ++j) {
                const std::complex<double> u = a[i + j], v = a[i + j + len / 2] * wn;
                a[i + j] = u + v;
                a[i + j + len / 2] = u - v;
                wn *= w;
            }
        }
    }
}

} // namespace

double IntegratedLoudness(const std::vector<float>& left, const std::vector<float>& right,
                          int rate) {
    const size_t n = std::min(left.size(), right.size());
    std::vector<double> power(n);
    for (const std::vector<float>* ch : {&left, &right}) {
        Biquad shelf = Shelf(rate), pass = HighPass(rate);
        for (size_t i = 0; i < n; ++i) {
            const double y = pass.Run(shelf.Run((*ch)[i]));
            power[i] += y * y;
        }
    }
    const size_t block = size_t(0.4 * rate), step = block / 4;
    std::vector<double> blocks;
    for (size_t at = 0; at + block <= n; at += step) {
        double sum = 0;
        for (size_t i = at; i < at + block; ++i)
            sum += power[i];
        blocks.push_back(sum / double(block));
    }
    auto lufs = [](double meanSquare) { return -0.691 + 10 * std::log10(meanSquare); };
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        for (double z : blocks)
            if (z > 0 && lufs(z) > gate) {
                sum += z;
                ++count;
            }
        return count ? sum / double(count) : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0)
        return -HUGE_VAL;
    const double relative = gatedMean(lufs(absolute) - 10);
    return relative > 0 ? lufs(relative) : -HUGE_VAL;
}

double PeakDbfs(const std::vector<float>& left, const std::vector<float>& right) {
    float peak = 0;
    for (const std::vector<float>* ch : {&left, &right})
        for (float v : *ch)
            peak = std::max(peak, std::fabs(v));
    return 20 * std::log10(std::max(peak, 1e-12f));
}

double EnergyShareBetween(const std::vector<float>& left, const std::vector<float>& right, int rate,
                          double lowHz, double highHz) {
    constexpr size_t kBlock = 4096;
    const size_t n = std::min(left.size(), right.size());
    std::vector<double> window(kBlock);
    for (size_t i = 0; i < kBlock; ++i)
        window[i] = 0.5 - 0.5 * std::cos(2 * M_PI * double(i) / kBlock);
    double inBand = 0, total = 0;
    std::vector<std::complex<double>> a(kBlock);
    for (size_t at = 0; at + kBlock <= n; at += kBlock / 2) {
        for (size_t i = 0; i < kBlock; ++i)
            a[i] = 0.5 * (double(left[at + i]) + double(right[at + i])) * window[i];
        Fft(a);
        for (size_t k = 1; k < kBlock / 2; ++k) {
            const double e = std::norm(a[k]);
            const double hz = double(k) * rate / kBlock;
            total += e;
            if (hz >= lowHz && hz < highHz)
                inBand += e;
        }
    }
    return total > 0 ? inBand / total : 0.0;
}

double EnergyShareAbove(const std::vector<float>& left, const std::vector<float>& right, int rate,
                        double hz) {
    return EnergyShareBetween(left, right, rate, hz, 1e12);
}
