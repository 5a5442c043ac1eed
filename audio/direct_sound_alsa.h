#pragma once

// The ALSA device behind CreateDirectSound8 on Linux. By default ALSA's "default" device;
// null means no device at all (creation fails, nothing is opened).
void SetAlsaPlaybackDevice(const char* name);
