#pragma once

#include <string>
#include <vector>

// The paths, registry data and message texts of install and uninstall, built from the
// product name, the Windows directory and the running file's path.

struct RegistryText {
    std::string name;
    std::string data;
};

std::string InstallTarget(const std::string& windowsDir, const std::string& productName);
std::string UninstallKey(const std::string& productName);
// The uninstall entry's values in the order they are written (HelpLink is added apart).
std::vector<RegistryText> UninstallValues(const std::string& installTarget,
                                          const std::string& productName);

std::string InstallQuestion(const std::string& productName, bool replacing);
std::string CopyFailedText(const std::string& errorText);
std::string UninstallCaption(const std::string& productName);
std::string UninstallFailedText(const std::string& ownPath);
// The text after the last "\" or "/", or the whole path when it has neither.
std::string BaseName(const std::string& path);

extern const char* const InstallCaption;
extern const char* const AdministratorText;
extern const char* const ApprovalNeededText;
extern const char* const InstalledText;
extern const char* const UninstallDoneText;
