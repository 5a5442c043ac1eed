#include "scene/clock_math.h"

#include <cmath>

namespace {
constexpr float Pi = 3.14159f;
constexpr float HalfPi = 1.570795f;
} // namespace

RingPlace MarkerPlace(int index) {
    float markerAngle = 6.0f * static_cast<float>(index);
    float markerRadians = markerAngle * Pi / 180.0f;
    auto x = static_cast<float>(std::sin(markerRadians) * 320.0 + 514.0);
    auto y = static_cast<float>(std::cos(markerRadians) * 320.0 + 386.0);
    return RingPlace{x, y, markerAngle};
}

float AdvancePulse(float* pulseTime, float frameDelta) {
    float p;
    if (*pulseTime > 6.0f) {
        *pulseTime = 0.0f;
        p = 0.0f;
    } else if (*pulseTime > 3.0f) {
        float arg = Pi * (6.0f - *pulseTime) / 3.0f - HalfPi;
        p = static_cast<float>((std::sin(arg) + 1.0) * 0.5);
    } else {
        float arg = Pi * *pulseTime / 3.0f - HalfPi;
        p = static_cast<float>((std::sin(arg) + 1.0) * 0.5);
    }
    *pulseTime = *pulseTime + frameDelta;
    return p;
}

float OverlayAlpha(float pulse) {
    return 1.0f - 0.2f * pulse;
}

HandAngles ComputeHandAngles(int hours, int minutes, int seconds) {
    float secondAngle = static_cast<float>(seconds) / 60.0f * 360.0f;
    float minuteAngle = (secondAngle / 360.0f + static_cast<float>(minutes)) / 60.0f * 360.0f;
    float hourAngle = (static_cast<float>(hours) + minuteAngle / 360.0f) / 12.0f * 360.0f;
    return HandAngles{minuteAngle, hourAngle};
}
