#include "hosts/windows/host_state.h"

RunMode runMode = RunMode::None;
ModuleHandle moduleInstance = nullptr;
std::string productName;
WindowHandle saverWindow = nullptr;
bool sceneStarted = false;
MouseRef mouseRef = {-1, -1};
bool logStarted = false;
