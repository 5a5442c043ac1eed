// The display's power state while the saver runs: off stops the frames and lets go of the
// sound device, on or dimmed brings them back; everything else leaves the run alone.
#include "hosts/windows/display_power.h"

#include <cstring>

#include <gtest/gtest.h>

static void PrintTo(DisplayPowerAction a, std::ostream* out) {
    const char* names[] = {"None", "StopDrawing", "DrawAgain", "DrawAgainWithMusic"};
    *out << names[static_cast<int>(a)];
}

namespace {

using Action = DisplayPowerAction;

// GUID_CONSOLE_DISPLAY_STATE and GUID_ACDC_POWER_SOURCE, in memory order.
const unsigned char DisplayGuid[16] = {0x56, 0x95, 0xe6, 0x6f, 0x4a, 0x70, 0xa0, 0x47,
                                       0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47};
const unsigned char PowerSource[16] = {0x59, 0x9a, 0x3e, 0x5d, 0xd5, 0xe9, 0x00, 0x4b,
                                       0xa6, 0xbd, 0xff, 0x34, 0xff, 0x51, 0x65, 0x48};

// A POWERBROADCAST_SETTING as the system lays it out (GUID, data length, data) decided on.
Action Decide(bool stopped, bool built, uint32_t state, const unsigned char* guid = DisplayGuid,
              uint32_t length = 4, uintptr_t event = PowerSettingChangeEvent) {
    unsigned char bytes[24];
    std::memcpy(bytes, guid, 16);
    std::memcpy(bytes + 16, &length, 4);
    std::memcpy(bytes + 20, &state, 4);
    return DecideDisplayPower(stopped, built, event, bytes);
}

TEST(DisplayPower, OffStopsTheRunOnOrDimmedBringsItBackOnce) {
    // The state sent at registration, the display on: nothing changes.
    EXPECT_EQ(Decide(false, true, 1), Action::None);
    EXPECT_EQ(Decide(false, true, 2), Action::None);
    EXPECT_EQ(Decide(false, true, 0), Action::StopDrawing);
    EXPECT_EQ(Decide(true, true, 0), Action::None); // already stopped
    EXPECT_EQ(Decide(true, true, 1), Action::DrawAgainWithMusic);
    EXPECT_EQ(Decide(true, true, 2), Action::DrawAgainWithMusic);
    // Off before the first frame: the scene, once built, starts the music itself.
    EXPECT_EQ(Decide(false, false, 0), Action::StopDrawing);
    EXPECT_EQ(Decide(true, false, 1), Action::DrawAgain);
}

TEST(DisplayPower, OtherEventsSettingsAndMalformedDataChangeNothing) {
    for (uintptr_t event : {uintptr_t(4), uintptr_t(7), uintptr_t(0x12), uintptr_t(0xA)}) {
        EXPECT_EQ(Decide(false, true, 0, DisplayGuid, 4, event), Action::None) << event;
    }
    EXPECT_EQ(DecideDisplayPower(false, true, PowerSettingChangeEvent, nullptr), Action::None);
    EXPECT_EQ(Decide(false, true, 0, PowerSource), Action::None);
    EXPECT_EQ(Decide(false, true, 0, DisplayGuid, 1), Action::None);
    EXPECT_EQ(Decide(false, true, 0, DisplayGuid, 8), Action::None);
    EXPECT_EQ(Decide(true, true, 3), Action::None);
    EXPECT_EQ(Decide(false, true, 0xFFFFFFFF), Action::None);
}

} // namespace
