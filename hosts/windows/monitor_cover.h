#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "hosts/windows/saver_input.h"
#include "hosts/windows/window_geometry.h"

// The black windows that a full-screen run puts over every monitor but the primary one,
// so that no other screen keeps showing the desktop while the saver runs.
constexpr uint32_t ExStyleToolWindow = 0x00000080; // WS_EX_TOOLWINDOW: not in the taskbar
constexpr uint32_t ExStyleNoActivate = 0x08000000; // WS_EX_NOACTIVATE
// Top-most like the saver window; never activated, since the saver window ends the run
// when it loses activation.
constexpr uint32_t CoverExStyle = ExStyleTopmost | ExStyleToolWindow | ExStyleNoActivate;
constexpr uint32_t CoverStyle = StylePopup; // borderless; shown without activation

struct MonitorRect {
    ScreenRect rect;
    bool primary;
};

// One rectangle per monitor that needs covering: every monitor other than the primary,
// except those that overlap the primary one (a mirrored display would hide the clock) and
// empty or repeated ones.
std::vector<ScreenRect> ChooseCoverRects(const std::vector<MonitorRect>& monitors);

// What a display change does to the covers already up (their current rectangles, which the
// system may have moved, even onto the primary monitor): those that no longer match a
// monitor to cover go, and the monitors left without a cover get one. The saver window
// goes to the primary monitor, or stays at `screen` when no monitor says it is primary.
struct CoverChange {
    std::vector<size_t> remove; // indices into the current covers
    std::vector<ScreenRect> add;
    ScreenRect saver;
};
CoverChange PlanCoverChange(const std::vector<ScreenRect>& current,
                            const std::vector<MonitorRect>& monitors, const ScreenRect& screen);

// The saver window's input rules for a message to the cover window at `cover` (screen
// coordinates). Mouse positions are taken to the saver window's frame, which starts at the
// screen origin, so that mouseRef means one point whichever window saw it. Activation is
// the saver window's own business: the covers leave it to default processing.
InputDecision DecideCoverMessage(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                 const ScreenRect& cover);
