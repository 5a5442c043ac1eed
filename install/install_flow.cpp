#include "install/install_flow.h"

#include "install/install_texts.h"

using namespace installconst;

namespace {

void SetSystemCursor(InstallPlatform& platform, uint32_t id) {
    platform.SetCursor(platform.LoadSystemCursor(id));
}

// REG_SZ data is stored with its terminating zero.
void WriteString(InstallPlatform& platform, RegistryKey key, const std::string& name,
                 const std::string& data) {
    platform.SetRegistryString(key, name, data, static_cast<uint32_t>(data.size() + 1));
}

void WriteUninstallEntry(InstallPlatform& platform, ModuleHandle instance,
                         const std::string& productName, const std::string& target) {
    RegistryKey key = nullptr;
    if (platform.CreateRegistryKey(HkeyLocalMachine, UninstallKey(productName),
                                   RegOptionNonVolatile, KeyAllAccess, &key) != ErrorSuccess) {
        return;
    }
    for (const RegistryText& value : UninstallValues(target, productName)) {
        WriteString(platform, key, value.name, value.data);
    }
    std::string helpLink;
    if (platform.LoadStringEntry(instance, HelpLinkStringId, HelpLinkBufferSize, &helpLink) != 0) {
        WriteString(platform, key, "HelpLink", helpLink);
    }
    platform.CloseRegistryKey(key);
}

// Starts this program again with its own arguments through the shell's "runas" verb, which
// asks for administrator rights, and waits for that copy to end. False when this process
// already has them, when it was itself started for them, or when the start was refused
// (ERROR_CANCELLED when the user declines the prompt).
bool RanElevatedCopy(InstallPlatform& platform, ModuleHandle instance,
                     const std::string& productName) {
    if (platform.ProcessToken() == TokenKind::Elevated) {
        return false;
    }
    if (!platform.ClaimElevationMark(productName)) {
        return false;
    }
    ShellExecuteRequest request;
    request.mask = SeeMaskNoCloseProcess | SeeMaskFlagNoUi;
    request.verb = "runas";
    request.file = platform.ModulePath(instance, PathBufferSize);
    request.parameters = CommandLineArguments(platform.CommandLine());
    request.show = SwShowNormal;
    if (request.file.empty() || !platform.ShellExecuteRecord(&request)) {
        return false;
    }
    if (request.process != nullptr) {
        platform.WaitForProcess(request.process);
        platform.CloseHandle(request.process);
    }
    return true;
}

} // namespace

std::string CommandLineArguments(const std::string& commandLine) {
    size_t i = 0;
    if (!commandLine.empty() && commandLine[0] == '"') {
        const size_t close = commandLine.find('"', 1);
        i = close == std::string::npos ? commandLine.size() : close + 1;
    } else {
        const size_t space = commandLine.find(' ');
        i = space == std::string::npos ? commandLine.size() : space;
    }
    while (i < commandLine.size() && commandLine[i] == ' ') {
        ++i;
    }
    return commandLine.substr(i);
}

std::string LastErrorText(InstallPlatform& platform) {
    const uint32_t code = platform.LastError();
    return platform.FormatSystemMessage(FormatMessageAllocateFromSystem, code, LangNeutralDefault);
}

void RunInstall(InstallPlatform& platform, ModuleHandle instance, const std::string& productName) {
    const std::string windowsDir = platform.WindowsDirectory(PathBufferSize);

    std::string probe;
    if (platform.TempFileName(windowsDir, "pst", 0, PathBufferSize, &probe) == 0) {
        if (!RanElevatedCopy(platform, instance, productName)) {
            platform.ShowMessageBox(AdministratorText, InstallCaption, MbOk | MbIconInformation);
        }
        return;
    }
    platform.DeleteFileAt(probe);

    const std::string target = InstallTarget(windowsDir, productName);
    const bool replacing = platform.FileAttributes(target) != InvalidFileAttributes;
    if (platform.ShowMessageBox(InstallQuestion(productName, replacing), InstallCaption,
                                MbYesNoCancel) != IdYes) {
        return;
    }

    const std::string ownPath = platform.ModulePath(instance, PathBufferSize);
    SetSystemCursor(platform, IdcWait);
    if (!platform.CopyFileTo(ownPath, target, false)) {
        // The error text is taken before anything else can change the last error.
        platform.ShowMessageBox(CopyFailedText(LastErrorText(platform)), InstallCaption,
                                MbOk | MbIconError);
        SetSystemCursor(platform, IdcArrow);
        return;
    }

    WriteUninstallEntry(platform, instance, productName, target);

    ShellExecuteRequest request;
    request.mask = SeeMaskNoCloseProcess;
    request.verb = "install";
    request.file = target;
    request.show = SwShowNormal;
    if (platform.ShellExecuteRecord(&request)) {
        if (request.process != nullptr) {
            platform.WaitForInputIdle(request.process, InputIdleWaitMs);
            platform.CloseHandle(request.process);
        }
        SetSystemCursor(platform, IdcArrow);
        return;
    }
    SetSystemCursor(platform, IdcArrow);
    platform.ShowMessageBox(InstalledText, productName, MbOk);
}

void RunUninstall(InstallPlatform& platform, ModuleHandle instance,
                  const std::string& productName) {
    platform.DeleteRegistryKey(HkeyLocalMachine, UninstallKey(productName));
    const std::string ownPath = platform.ModulePath(instance, PathBufferSize);
    platform.SetAttributes(ownPath, FileAttributeNormal);
    const bool marked = platform.MoveFileWithFlags(ownPath, nullptr, MoveFileDelayUntilReboot);
    if (!marked && RanElevatedCopy(platform, instance, productName)) {
        return;
    }
    platform.ShowMessageBox(marked ? std::string(UninstallDoneText) : UninstallFailedText(ownPath),
                            UninstallCaption(productName), MbOk);
}
