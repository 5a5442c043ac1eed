#pragma once

// The frame's arithmetic, in 32-bit floats with the scene's value of pi.

struct RingPlace {
    float x;
    float y;
    float angle; // degrees clockwise from straight up
};

// Where second-marker i (0 to 59) sits on the ring around (514, 386), radius 320.
RingPlace MarkerPlace(int index);

// The pulse value p (0 to 1) for the current pulseTime; advances pulseTime by the frame
// step, starting a new 6-second period when it has run past 6.
float AdvancePulse(float* pulseTime, float frameDelta);
// Opacity of the overlay for a pulse value.
float OverlayAlpha(float pulse);

struct HandAngles {
    float minute;
    float hour; // 0 to just under 720 over a day
};

HandAngles ComputeHandAngles(int hours, int minutes, int seconds);
