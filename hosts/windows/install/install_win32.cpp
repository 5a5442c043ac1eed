#include "hosts/windows/install/install.h"

#include <objbase.h>

#include "hosts/windows/install/install_flow.h"
#include "hosts/windows/install/install_platform_win32.h"

namespace {

// The shell may hand a verb to an extension that uses COM; it asks its callers to have it
// initialised on the calling thread.
class ComForTheShell {
  public:
    ComForTheShell()
        : ready_(SUCCEEDED(
              CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE))) {}
    ~ComForTheShell() {
        if (ready_) {
            CoUninitialize();
        }
    }
    ComForTheShell(const ComForTheShell&) = delete;
    ComForTheShell& operator=(const ComForTheShell&) = delete;

  private:
    bool ready_;
};

} // namespace

uint32_t InstallSaver(ModuleHandle instance, std::string productName) {
    ComForTheShell com;
    Win32InstallPlatform platform;
    return RunInstall(platform, instance, productName);
}

uint32_t UninstallSaver(ModuleHandle instance, std::string productName) {
    ComForTheShell com;
    Win32InstallPlatform platform;
    return RunUninstall(platform, instance, productName);
}

std::string FormatLastError() {
    Win32InstallPlatform platform;
    return LastErrorText(platform);
}
