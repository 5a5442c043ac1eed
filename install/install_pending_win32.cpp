// Install and uninstall do nothing yet; the installer replaces this file.
#include "install/install.h"

void InstallSaver(ModuleHandle, std::string) {}
void UninstallSaver(ModuleHandle, std::string) {}
