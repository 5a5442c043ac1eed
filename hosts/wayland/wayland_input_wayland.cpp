// Input on the compositor's seat: keys, pointer and touch, and what of them ends the run.
#include "hosts/wayland/wayland_input.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <cstring>
#include <vector>

#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include "hosts/wayland/surface_size.h"

namespace {

struct Input {
    WaylandInputRules rules = {};
    bool ended = false;
    wl_display* display = nullptr;
    wl_seat* seat = nullptr;
    wl_keyboard* keyboard = nullptr;
    wl_pointer* pointer = nullptr;
    wl_touch* touch = nullptr;
    // The keyboard's keymap, for the window of its own's closing keys.
    xkb_context* xkb = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* keyState = nullptr;
    wl_surface* keyboardOn = nullptr; // the surface that has the keyboard
    std::vector<wl_surface*> hadKeyboard;
    // A look at the keyboard's place once the compositor has answered: after the first
    // picture, or after the keyboard left.
    wl_callback* focusCheck = nullptr;
    bool afterLeave = false;
    // Since the leave, the keyboard came to a new surface of ours.
    bool handedOver = false;
    // Seconds, when an output last came or went.
    double outputChangedAt = -1e9;
    wl_surface* pointerOn = nullptr; // the surface the pointer is over
    // Where the pointer was first seen, on which surface.
    wl_surface* pointerSurface = nullptr;
    double pointerX = 0;
    double pointerY = 0;
};

Input input;

void EndOnInput() {
    if (input.rules.endsOnInput) {
        input.ended = true;
    }
}

void DropKeymap() {
    xkb_state_unref(input.keyState);
    xkb_keymap_unref(input.keymap);
    input.keyState = nullptr;
    input.keymap = nullptr;
}

void OnKeymap(void*, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    if (input.rules.closingKeys && format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
        void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (text != MAP_FAILED) {
            DropKeymap();
            if (input.xkb == nullptr) {
                input.xkb = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
            }
            // The text ends in a NUL within size.
            input.keymap = input.xkb == nullptr
                               ? nullptr
                               : xkb_keymap_new_from_buffer(
                                     input.xkb, static_cast<const char*>(text),
                                     strnlen(static_cast<const char*>(text), size),
                                     XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
            input.keyState = input.keymap ? xkb_state_new(input.keymap) : nullptr;
            munmap(text, size);
        }
    }
    close(fd);
}
double Now() {
    timespec t = {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Another client with the keyboard is a locker (or something else the user called up) over
// the clock: the saver ends as on a key, so that it is seen. A locker without the
// session-lock protocol (swaylock on sway 1.7) takes the keyboard and the compositor hands
// it back at once to a surface of ours that had it before; it does the same when an output
// comes or goes, and moves it on to the surface of a new output.
void OnFocusChecked(void*, wl_callback* callback, uint32_t) {
    wl_callback_destroy(callback);
    input.focusCheck = nullptr;
    bool outputsMoved = Now() - input.outputChangedAt < 1.0;
    bool takenAway =
        input.keyboardOn == nullptr || (input.afterLeave && !input.handedOver && !outputsMoved);
    if (input.keyboard != nullptr && takenAway) {
        EndOnInput();
    }
}
const wl_callback_listener focusCheckListener = {OnFocusChecked};

void CheckFocus(bool afterLeave) {
    if (!input.rules.endsOnInput || input.focusCheck != nullptr) {
        return;
    }
    input.afterLeave = afterLeave;
    input.handedOver = false;
    input.focusCheck = wl_display_sync(input.display);
    wl_callback_add_listener(input.focusCheck, &focusCheckListener, nullptr);
}

void OnKeyboardEnter(void*, wl_keyboard*, uint32_t, wl_surface* surface, wl_array*) {
    input.keyboardOn = surface;
    auto& had = input.hadKeyboard;
    if (std::find(had.begin(), had.end(), surface) == had.end()) {
        had.push_back(surface);
        input.handedOver = true;
    }
}
void OnKeyboardLeave(void*, wl_keyboard*, uint32_t, wl_surface*) {
    input.keyboardOn = nullptr;
    CheckFocus(true);
}
void OnKey(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    if (state != WL_KEYBOARD_KEY_STATE_PRESSED) {
        return;
    }
    if (input.rules.closingKeys) {
        // As the X11 window of its own: Escape or q, as the keymap names the key.
        xkb_keysym_t sym = input.keyState ? xkb_state_key_get_one_sym(input.keyState, key + 8)
                                          : (key == KEY_ESC ? XKB_KEY_Escape : XKB_KEY_NoSymbol);
        if (sym == XKB_KEY_Escape || sym == XKB_KEY_q || sym == XKB_KEY_Q) {
            input.ended = true;
        }
        return;
    }
    EndOnInput();
}
void OnModifiers(void*, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                 uint32_t locked, uint32_t group) {
    if (input.keyState != nullptr) {
        xkb_state_update_mask(input.keyState, depressed, latched, locked, 0, 0, group);
    }
}
void OnRepeatInfo(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener keyboardListener = {OnKeymap, OnKeyboardEnter, OnKeyboardLeave,
                                               OnKey,    OnModifiers,     OnRepeatInfo};

void PointerAt(wl_surface* surface, wl_fixed_t fx, wl_fixed_t fy) {
    double x = wl_fixed_to_double(fx);
    double y = wl_fixed_to_double(fy);
    if (input.pointerSurface == nullptr) {
        input.pointerSurface = surface;
        input.pointerX = x;
        input.pointerY = y;
        return;
    }
    // Onto another output is a move beyond any slack.
    if (surface != input.pointerSurface || PointerMovedAway(input.pointerX, input.pointerY, x, y)) {
        EndOnInput();
    }
}
void OnPointerEnter(void*, wl_pointer* pointer, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                    wl_fixed_t y) {
    // The image is left to the client on every enter: none over the clock.
    if (input.rules.endsOnInput) {
        wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
    }
    input.pointerOn = surface;
    PointerAt(surface, x, y);
}
void OnPointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) {
    input.pointerOn = nullptr;
}
void OnPointerMotion(void*, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
    if (input.pointerOn != nullptr) {
        PointerAt(input.pointerOn, x, y);
    }
}
void OnButton(void*, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t state) {
    if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
        EndOnInput();
    }
}
void OnAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {
    EndOnInput();
}
void OnPointerFrame(void*, wl_pointer*) {}
void OnAxisSource(void*, wl_pointer*, uint32_t) {}
void OnAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void OnAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {
    EndOnInput();
}
void OnAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {
    EndOnInput();
}
const wl_pointer_listener pointerListener = {
    OnPointerEnter, OnPointerLeave, OnPointerMotion, OnButton,       OnAxis,
    OnPointerFrame, OnAxisSource,   OnAxisStop,      OnAxisDiscrete, OnAxisValue120};

void OnTouchDown(void*, wl_touch*, uint32_t, uint32_t, wl_surface*, int32_t, wl_fixed_t,
                 wl_fixed_t) {
    EndOnInput();
}
void OnTouchUp(void*, wl_touch*, uint32_t, uint32_t, int32_t) {}
void OnTouchMotion(void*, wl_touch*, uint32_t, int32_t, wl_fixed_t, wl_fixed_t) {}
void OnTouchFrame(void*, wl_touch*) {}
void OnTouchCancel(void*, wl_touch*) {}
void OnTouchShape(void*, wl_touch*, int32_t, wl_fixed_t, wl_fixed_t) {}
void OnTouchOrientation(void*, wl_touch*, int32_t, wl_fixed_t) {}
const wl_touch_listener touchListener = {OnTouchDown,       OnTouchUp,     OnTouchMotion,
                                         OnTouchFrame,      OnTouchCancel, OnTouchShape,
                                         OnTouchOrientation};

// The input devices, released where the seat's version allows it.
void ReleaseKeyboard(wl_keyboard* k) {
    wl_keyboard_get_version(k) >= WL_KEYBOARD_RELEASE_SINCE_VERSION ? wl_keyboard_release(k)
                                                                    : wl_keyboard_destroy(k);
}
void ReleasePointer(wl_pointer* p) {
    wl_pointer_get_version(p) >= WL_POINTER_RELEASE_SINCE_VERSION ? wl_pointer_release(p)
                                                                  : wl_pointer_destroy(p);
}
void ReleaseTouch(wl_touch* t) {
    wl_touch_get_version(t) >= WL_TOUCH_RELEASE_SINCE_VERSION ? wl_touch_release(t)
                                                              : wl_touch_destroy(t);
}

void OnSeatCapabilities(void*, wl_seat* seat, uint32_t caps) {
    bool keys = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    bool pointing = caps & WL_SEAT_CAPABILITY_POINTER;
    bool touching = caps & WL_SEAT_CAPABILITY_TOUCH;
    if (keys && input.keyboard == nullptr) {
        input.keyboard = wl_seat_get_keyboard(seat);
        wl_keyboard_add_listener(input.keyboard, &keyboardListener, nullptr);
    } else if (!keys && input.keyboard != nullptr) {
        ReleaseKeyboard(input.keyboard);
        input.keyboard = nullptr;
    }
    if (pointing && input.pointer == nullptr) {
        input.pointer = wl_seat_get_pointer(seat);
        wl_pointer_add_listener(input.pointer, &pointerListener, nullptr);
    } else if (!pointing && input.pointer != nullptr) {
        ReleasePointer(input.pointer);
        input.pointer = nullptr;
        input.pointerOn = nullptr;
    }
    if (touching && input.touch == nullptr) {
        input.touch = wl_seat_get_touch(seat);
        wl_touch_add_listener(input.touch, &touchListener, nullptr);
    } else if (!touching && input.touch != nullptr) {
        ReleaseTouch(input.touch);
        input.touch = nullptr;
    }
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener seatListener = {OnSeatCapabilities, OnSeatName};

} // namespace

void BindSeat(wl_display* display, wl_registry* registry, uint32_t name, uint32_t version,
              const WaylandInputRules& rules) {
    if (input.seat != nullptr) {
        return;
    }
    input.display = display;
    input.rules = rules;
    input.seat = static_cast<wl_seat*>(
        wl_registry_bind(registry, name, &wl_seat_interface, version < 5 ? version : 5));
    wl_seat_add_listener(input.seat, &seatListener, nullptr);
}

bool InputEnded() {
    return input.ended;
}

void ExpectKeyboard() {
    CheckFocus(false);
}

void NoteOutputChange() {
    input.outputChangedAt = Now();
}

void ForgetSurface(wl_surface* surface) {
    if (input.pointerSurface == surface) {
        input.pointerSurface = nullptr;
    }
    if (input.pointerOn == surface) {
        input.pointerOn = nullptr;
    }
    if (input.keyboardOn == surface) {
        input.keyboardOn = nullptr;
    }
    auto& had = input.hadKeyboard;
    had.erase(std::remove(had.begin(), had.end(), surface), had.end());
}

void ReleaseSeat() {
    if (input.focusCheck != nullptr) {
        wl_callback_destroy(input.focusCheck);
    }
    if (input.keyboard != nullptr) {
        ReleaseKeyboard(input.keyboard);
    }
    if (input.pointer != nullptr) {
        ReleasePointer(input.pointer);
    }
    if (input.touch != nullptr) {
        ReleaseTouch(input.touch);
    }
    if (input.seat != nullptr) {
        if (wl_seat_get_version(input.seat) >= WL_SEAT_RELEASE_SINCE_VERSION) {
            wl_seat_release(input.seat);
        } else {
            wl_seat_destroy(input.seat);
        }
    }
    DropKeymap();
    xkb_context_unref(input.xkb);
    input = Input();
}
