#pragma once

#include <cstdint>

// What the C++ host asks of the page's script (page/page.js), and what the page calls back.
extern "C" {
// Sizes the canvas's drawing buffer to its shown size at the device's pixel ratio; 1 when
// that changed the size.
int fw_page_fit_canvas(void);
// A sentence on the page in place of, or over, the clock.
void fw_page_message(const char* text);
// The first frame is on the canvas.
void fw_page_first_frame(void);

// The sound, kept by the page: a ring of 16-bit PCM that plays round once started. It is
// there once a gesture has let the page make its audio output.
int fw_sound_ready(void);
int fw_sound_open(int channels, int rate, uint32_t bytes);
void fw_sound_close(void);
int fw_sound_start(void);
void fw_sound_stop(void);
int fw_sound_playing(void);
void fw_sound_set_position(uint32_t offset);
void fw_sound_write(uint32_t offset, const void* data, uint32_t bytes);

// Called by the page when it is hidden (0) or shown again (1), and when its sound is ready.
void fw_page_shown(int shown);
void fw_page_sound_ready(void);
}
