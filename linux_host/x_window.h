#pragma once

#include <string>

#include "linux_host/hack_options.h"

struct XTarget;

// Opens the display and the window the options name (a new one, the root, or a given id),
// with a GLX visual and the events the hack follows. Null with a one-line *error when the
// display or the window cannot be had.
XTarget* OpenTarget(const HackOptions& options, std::string* error);

struct WindowEvents {
    bool end = false;     // closed, a closing key, or the window destroyed
    bool resized = false; // the target's size changed (XTarget width and height)
};

// Handles every event already queued, without waiting.
WindowEvents TakeWindowEvents(XTarget* target);
// Sleeps until an event arrives, a signal interrupts, or milliseconds pass.
void WaitForWindowEvents(XTarget* target, int milliseconds);
void ReadTargetSize(const XTarget* target, int* width, int* height);
// Destroys a window of the hack's own and closes the display.
void CloseTarget(XTarget* target);

// Called when the server reports the open target's window gone to a request made on it
// (a foreign window destroyed in the middle of a frame). The GL library cannot go on with
// a drawable that vanished under it (Mesa's software path then draws into buffers of a
// size it never read), so the handler must end the process and not return.
using LostWindowHandler = void (*)();
void SetLostWindowHandler(LostWindowHandler handler);
