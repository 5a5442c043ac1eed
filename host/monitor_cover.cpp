#include "host/monitor_cover.h"

#include "host/win_messages.h"

namespace {

constexpr uint32_t CoordMask = 0xFFFF;
constexpr int CoordShift = 16;

bool Empty(const ScreenRect& r) {
    return r.right <= r.left || r.bottom <= r.top;
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Same(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace

std::vector<ScreenRect> ChooseCoverRects(const std::vector<MonitorRect>& monitors) {
    std::vector<ScreenRect> covers;
    for (const MonitorRect& m : monitors) {
        if (m.primary || Empty(m.rect)) {
            continue;
        }
        bool skip = false;
        for (const MonitorRect& p : monitors) {
            skip = skip || (p.primary && Overlap(p.rect, m.rect));
        }
        for (const ScreenRect& c : covers) {
            skip = skip || Same(c, m.rect);
        }
        if (!skip) {
            covers.push_back(m.rect);
        }
    }
    return covers;
}

InputDecision DecideCoverMessage(uint32_t message, uintptr_t wParam, intptr_t lParam,
                                 const ScreenRect& cover) {
    switch (message) {
    case winmsg::Activate:
    case winmsg::ActivateApp:
    case winmsg::NcActivate:
        return InputDecision{false, false, true};
    case winmsg::MouseMove: {
        uint32_t packed = static_cast<uint32_t>(lParam);
        uint32_t x = (packed & CoordMask) + static_cast<uint32_t>(cover.left);
        uint32_t y = ((packed >> CoordShift) & CoordMask) + static_cast<uint32_t>(cover.top);
        intptr_t onScreen = static_cast<intptr_t>((y & CoordMask) << CoordShift | (x & CoordMask));
        return DecideSaverMessage(message, wParam, onScreen);
    }
    default:
        return DecideSaverMessage(message, wParam, lParam);
    }
}
