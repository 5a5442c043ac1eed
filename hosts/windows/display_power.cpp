#include "hosts/windows/display_power.h"

#include <cstring>

namespace {

// POWERBROADCAST_SETTING: the setting's GUID (16 bytes), the data's length, the data.
constexpr size_t GuidBytes = 16;
constexpr size_t DataOffset = GuidBytes + sizeof(uint32_t);

constexpr uint32_t DisplayOff = 0;
constexpr uint32_t DisplayOn = 1;
constexpr uint32_t DisplayDimmed = 2;

} // namespace

const unsigned char ConsoleDisplayStateGuid[GuidBytes] = {
    0x56, 0x95, 0xe6, 0x6f, 0x4a, 0x70, 0xa0, 0x47, 0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47};

DisplayPowerAction DecideDisplayPower(bool drawingStopped, bool sceneBuilt, uintptr_t event,
                                      const void* setting) {
    if (event != PowerSettingChangeEvent || setting == nullptr) {
        return DisplayPowerAction::None;
    }
    const auto* bytes = static_cast<const unsigned char*>(setting);
    uint32_t length = 0;
    std::memcpy(&length, bytes + GuidBytes, sizeof length);
    if (std::memcmp(bytes, ConsoleDisplayStateGuid, GuidBytes) != 0 || length != sizeof(uint32_t)) {
        return DisplayPowerAction::None;
    }
    uint32_t state = 0;
    std::memcpy(&state, bytes + DataOffset, sizeof state);
    if (state == DisplayOff && !drawingStopped) {
        return DisplayPowerAction::StopDrawing;
    }
    if ((state == DisplayOn || state == DisplayDimmed) && drawingStopped) {
        return sceneBuilt ? DisplayPowerAction::DrawAgainWithMusic : DisplayPowerAction::DrawAgain;
    }
    return DisplayPowerAction::None;
}
