// The covers after a display change: monitors removed, added, and another one made primary
// (the system then moves the origin, so the others get negative coordinates).
#include "hosts/windows/monitor_cover.h"

#include <algorithm>

#include <gtest/gtest.h>

// Found by argument-dependent lookup, so beside ScreenRect in the global namespace.
static bool operator==(const ScreenRect& a, const ScreenRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

static void PrintTo(const ScreenRect& r, std::ostream* out) {
    *out << "(" << r.left << "," << r.top << ")-(" << r.right << "," << r.bottom << ")";
}

namespace {

const ScreenRect Wide = {0, 0, 1024, 768};
const ScreenRect Right = {1024, 0, 1824, 600};
const ScreenRect Screen = {0, 0, 1024, 768};

bool OverlapsPrimary(const ScreenRect& r, const ScreenRect& primary) {
    return r.left < primary.right && primary.left < r.right && r.top < primary.bottom &&
           primary.top < r.bottom;
}

TEST(DisplayChange, RemovedMonitorTakesItsCoverAwayEvenWhereTheSystemMovedIt) {
    const std::vector<MonitorRect> after = {{Wide, true}};
    CoverChange c = PlanCoverChange({Right}, after, Screen);
    EXPECT_EQ(c.remove, (std::vector<size_t>{0}));
    EXPECT_TRUE(c.add.empty());
    EXPECT_EQ(c.saver, Wide);
    // The system put the orphaned cover over what is left: the primary.
    c = PlanCoverChange({Right, {0, 0, 800, 600}}, after, Screen);
    EXPECT_EQ(c.remove, (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(c.add.empty());
}

TEST(DisplayChange, AddedMonitorsAreCoveredAndTheOthersKept) {
    const ScreenRect left = {-1280, -200, 0, 824};
    const std::vector<MonitorRect> after = {{left, false}, {Wide, true}, {Right, false}};
    CoverChange c = PlanCoverChange({Right}, after, Screen);
    EXPECT_TRUE(c.remove.empty());
    EXPECT_EQ(c.add, (std::vector<ScreenRect>{left}));
    EXPECT_EQ(c.saver, Wide);
    c = PlanCoverChange({}, after, Screen);
    EXPECT_EQ(c.add, (std::vector<ScreenRect>{left, Right}));
}

TEST(DisplayChange, NewPrimaryGetsTheSaverAndTheOldOneACover) {
    // The 800 x 600 monitor made primary: it is now at the origin, the old primary left of it.
    const ScreenRect small = {0, 0, 800, 600};
    const ScreenRect oldPrimary = {-1024, 0, 0, 768};
    const std::vector<MonitorRect> after = {{oldPrimary, false}, {small, true}};
    CoverChange c = PlanCoverChange({Right}, after, Screen);
    EXPECT_EQ(c.remove, (std::vector<size_t>{0}));
    EXPECT_EQ(c.add, (std::vector<ScreenRect>{oldPrimary}));
    EXPECT_EQ(c.saver, small);
    // A cover the system had already put where the new primary is goes too; the one over
    // the old primary stays. No cover is left or put over the saver.
    const std::vector<ScreenRect> current = {small, oldPrimary};
    c = PlanCoverChange(current, after, Screen);
    EXPECT_EQ(c.remove, (std::vector<size_t>{0}));
    EXPECT_TRUE(c.add.empty());
    std::vector<ScreenRect> up = c.add;
    for (size_t i = 0; i < current.size(); ++i) {
        if (std::find(c.remove.begin(), c.remove.end(), i) == c.remove.end()) {
            up.push_back(current[i]);
        }
    }
    EXPECT_EQ(up, (std::vector<ScreenRect>{oldPrimary}));
    for (const ScreenRect& r : up) {
        EXPECT_FALSE(OverlapsPrimary(r, c.saver));
    }
}

TEST(DisplayChange, SameLayoutChangesNothingAndRepeatsGo) {
    const std::vector<MonitorRect> layout = {{Wide, true}, {Right, false}};
    CoverChange c = PlanCoverChange({Right}, layout, Screen);
    EXPECT_TRUE(c.remove.empty());
    EXPECT_TRUE(c.add.empty());
    c = PlanCoverChange({Right, Right}, layout, Screen);
    EXPECT_EQ(c.remove, (std::vector<size_t>{1}));
    EXPECT_TRUE(c.add.empty());
}

TEST(DisplayChange, MirroredOrPrimaryOverlappingMonitorsStayUncovered) {
    // A monitor that shows part of the primary (mirrored) would hide the clock.
    const std::vector<MonitorRect> after = {{Wide, true}, {{512, 0, 1536, 768}, false}};
    CoverChange c = PlanCoverChange({Right}, after, Screen);
    EXPECT_EQ(c.remove, (std::vector<size_t>{0}));
    EXPECT_TRUE(c.add.empty());
}

TEST(DisplayChange, WithoutAPrimaryTheSaverKeepsTheScreen) {
    CoverChange c = PlanCoverChange({}, {}, Screen);
    EXPECT_EQ(c.saver, Screen);
    c = PlanCoverChange({}, {{Right, false}, {{0, 0, 0, 0}, true}}, {0, 0, 640, 480});
    EXPECT_EQ(c.saver, (ScreenRect{0, 0, 640, 480}));
    EXPECT_EQ(c.add, (std::vector<ScreenRect>{Right}));
}

} // namespace
