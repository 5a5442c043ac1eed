#pragma once

#include <signal.h>

#include <string>

#include "hosts/linux/hack_options.h"

struct XTarget;

// Opens the display and the window the options name (a new one, the root or the virtual
// root, or a given id) and checks that OpenGL can draw there: GLX on the display, a visual
// it renders to, a context for that visual. Null with a one-line *error naming what is
// missing.
XTarget* OpenTarget(const HackOptions& options, std::string* error);

// The name of the target's display, as the connection knows it.
std::string TargetDisplayName(const XTarget* target);

// Handles every event already queued, without waiting (new sizes are noted in the
// target). True when the window ends: closed, a closing key, or destroyed.
bool TakeWindowEvents(XTarget* target);
// Sleeps until an event arrives, a signal that waitMask lets in comes, or milliseconds pass
// (negative: no limit).
void WaitForWindowEvents(XTarget* target, int milliseconds, const sigset_t* waitMask);
// Destroys a window of the hack's own and closes the display.
void CloseTarget(XTarget* target);

// Called when the server reports the open target's window gone to a request made on it
// (a foreign window destroyed in the middle of a frame). The GL library cannot go on with
// a drawable that vanished under it (Mesa's software path then draws into buffers of a
// size it never read), so the handler must end the process and not return.
using LostWindowHandler = void (*)();
void SetLostWindowHandler(LostWindowHandler handler);

// Called with one line naming any other X error once the target is open; it must end the
// process and not return.
using XFailureHandler = void (*)(const char* line);
void SetXFailureHandler(XFailureHandler handler);
