// The display-state decision reads a POWERBROADCAST_SETTING as the platform's headers lay
// it out, with the platform's own GUID for the console display.
#include <windows.h>

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/windows/display_power.h"

namespace {

std::vector<unsigned char> Setting(const GUID& guid, DWORD state) {
    std::vector<unsigned char> bytes(sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD));
    auto* setting = reinterpret_cast<POWERBROADCAST_SETTING*>(bytes.data());
    setting->PowerSetting = guid;
    setting->DataLength = sizeof(DWORD);
    std::memcpy(setting->Data, &state, sizeof state);
    return bytes;
}

TEST(DisplayPowerWin32, TheHeadersSettingIsUnderstood) {
    EXPECT_EQ(std::memcmp(ConsoleDisplayStateGuid, &GUID_CONSOLE_DISPLAY_STATE, 16), 0);
    EXPECT_EQ(PowerSettingChangeEvent, uintptr_t(PBT_POWERSETTINGCHANGE));
    std::vector<unsigned char> off = Setting(GUID_CONSOLE_DISPLAY_STATE, 0);
    std::vector<unsigned char> on = Setting(GUID_CONSOLE_DISPLAY_STATE, 1);
    std::vector<unsigned char> other = Setting(GUID_MONITOR_POWER_ON, 0);
    EXPECT_EQ(DecideDisplayPower(false, true, PBT_POWERSETTINGCHANGE, off.data()),
              DisplayPowerAction::StopDrawing);
    EXPECT_EQ(DecideDisplayPower(true, true, PBT_POWERSETTINGCHANGE, on.data()),
              DisplayPowerAction::DrawAgainWithMusic);
    EXPECT_EQ(DecideDisplayPower(false, true, PBT_POWERSETTINGCHANGE, other.data()),
              DisplayPowerAction::None);
}

} // namespace
