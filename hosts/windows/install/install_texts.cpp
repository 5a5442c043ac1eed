#include "hosts/windows/install/install_texts.h"

const char* const InstallCaption = "Saver Install";
const char* const AdministratorText =
    "You must be logged on as system administrator to install screen savers";
// When the security prompt is declined (or its credentials are not given).
const char* const ApprovalNeededText =
    "Installing screen savers needs the approval of an administrator. The saver has not been "
    "installed.";
const char* const InstalledText = "The saver has been installed";
const char* const UninstallDoneText =
    "Uninstall completed. The saver will be removed next time you reboot.";

std::string InstallTarget(const std::string& windowsDir, const std::string& productName) {
    return windowsDir + "\\" + productName + ".scr";
}

std::string UninstallKey(const std::string& productName) {
    return "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\" + productName;
}

std::vector<RegistryText> UninstallValues(const std::string& installTarget,
                                          const std::string& productName) {
    const std::string quoted = "\"" + installTarget + "\"";
    return {
        {"DisplayName", productName + " saver"}, {"UninstallString", quoted + " /u"},
        {"UninstallPath", quoted + " /u"},       {"ModifyPath", quoted},
        {"DisplayIcon", installTarget},
    };
}

std::string InstallQuestion(const std::string& productName, bool replacing) {
    std::string text = "Do you want to install '" + productName + "' ?";
    if (replacing) {
        text += "\r\n\r\n(This will replace the version that you have currently)";
    }
    return text;
}

std::string CopyFailedText(const std::string& errorText) {
    return "There was an error installing the saver.\r\n\r\n\"" + errorText + "\"";
}

std::string UninstallCaption(const std::string& productName) {
    return productName + " uninstaller";
}

std::string BaseName(const std::string& path) {
    const std::string::size_type slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string UninstallFailedText(const std::string& ownPath) {
    return "There was a problem uninstalling.\r\nTo complete the uninstall manually, you should "
           "go into your Windows directory and delete the file '" +
           BaseName(ownPath) + "'";
}
