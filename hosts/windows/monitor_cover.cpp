#include "hosts/windows/monitor_cover.h"

#include "hosts/windows/win_messages.h"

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

CoverChange PlanCoverChange(const std::vector<ScreenRect>& current,
                            const std::vector<MonitorRect>& monitors, const ScreenRect& screen) {
    CoverChange change;
    change.saver = screen;
    for (const MonitorRect& m : monitors) {
        if (m.primary && !Empty(m.rect)) {
            change.saver = m.rect;
            break;
        }
    }
    const std::vector<ScreenRect> wanted = ChooseCoverRects(monitors);
    std::vector<bool> kept(wanted.size(), false);
    for (size_t i = 0; i < current.size(); ++i) {
        bool keep = false;
        for (size_t w = 0; w < wanted.size() && !keep; ++w) {
            if (!kept[w] && Same(current[i], wanted[w])) {
                kept[w] = true;
                keep = true;
            }
        }
        if (!keep) {
            change.remove.push_back(i);
        }
    }
    for (size_t w = 0; w < wanted.size(); ++w) {
        if (!kept[w]) {
            change.add.push_back(wanted[w]);
        }
    }
    return change;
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
