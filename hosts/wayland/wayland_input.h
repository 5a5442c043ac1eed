#pragma once

#include <cstdint>

struct wl_display;
struct wl_registry;
struct wl_surface;

// What input ends the run: on --overlay anything (a key, a button, a scroll, a touch, a
// pointer move beyond a few pixels, another client taking the keyboard), and no pointer
// image is shown there; in a window of its own Escape or q.
struct WaylandInputRules {
    bool endsOnInput;
    bool closingKeys;
};

// Binds the compositor's seat (once) and follows its devices.
void BindSeat(wl_display* display, wl_registry* registry, uint32_t name, uint32_t version,
              const WaylandInputRules& rules);
// True once input asked for the end.
bool InputEnded();
// After the first picture of an overlay that asked for the keyboard: when the compositor
// has given it to none of ours (a locker holds it), the run ends.
void ExpectKeyboard();
// An output came or went: the compositor may move the keyboard about for it.
void NoteOutputChange();
// A surface about to be destroyed is no longer where the pointer is.
void ForgetSurface(wl_surface* surface);
// Releases the devices and the seat.
void ReleaseSeat();
