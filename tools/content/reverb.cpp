#include "tools/content/reverb.h"

#include <vector>

namespace {

struct Comb {
    std::vector<float> line;
    size_t at = 0;
    float store = 0;
    float Process(float in, float feedback, float damp) {
        const float out = line[at];
        store = out * (1 - damp) + store * damp;
        line[at] = in + store * feedback;
        at = (at + 1) % line.size();
        return out;
    }
};

struct AllPass {
    std::vector<float> line;
    size_t at = 0;
    float Process(float in) {
        const float buffered = line[at];
        const float out = buffered - in;
        line[at] = in + buffered * 0.5f;
        at = (at + 1) % line.size();
        return out;
    }
};

void ReverbChannel(std::vector<float>& samples, int spread, double wet, double roomSize) {
    static const int combLengths[] = {1557, 1617, 1491, 1422, 1277, 1356};
    static const int allPassLengths[] = {556, 441, 341};
    std::vector<Comb> combs;
    for (int n : combLengths) {
        Comb c;
        c.line.assign(size_t(n + spread), 0.f);
        combs.push_back(c);
    }
    std::vector<AllPass> passes;
    for (int n : allPassLengths) {
        AllPass a;
        a.line.assign(size_t(n + spread), 0.f);
        passes.push_back(a);
    }
    const float feedback = float(0.7 + 0.28 * roomSize), damp = 0.3f;
    for (float& s : samples) {
        const float in = s * 0.06f;
        float out = 0;
        for (Comb& c : combs)
            out += c.Process(in, feedback, damp);
        for (AllPass& a : passes)
            out = a.Process(out);
        s = float(s * (1 - wet) + out * wet * 2.2);
    }
}

} // namespace

void ApplyReverb(StereoMix& mix, double wet, double roomSize) {
    ReverbChannel(mix.left, 0, wet, roomSize);
    ReverbChannel(mix.right, 23, wet, roomSize);
}
