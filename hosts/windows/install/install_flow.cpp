#include "hosts/windows/install/install_flow.h"

#include "hosts/windows/install/install_texts.h"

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

// The last error as an exit status: never 0, which would say the step succeeded.
uint32_t FailureStatus(InstallPlatform& platform) {
    const uint32_t code = platform.LastError();
    return code != 0 ? code : ErrorGenFailure;
}

// The part of an install that needs the rights: the copy and the uninstall entry.
uint32_t CopyAndRegister(InstallPlatform& platform, ModuleHandle instance,
                         const std::string& productName, const std::string& target) {
    const std::string ownPath = platform.ModulePath(instance, PathBufferSize);
    if (!platform.CopyFileTo(ownPath, target, false)) {
        // Taken before anything else can change the last error.
        return FailureStatus(platform);
    }
    WriteUninstallEntry(platform, instance, productName, target);
    return 0;
}

// The installed file handed to the shell, in the profile of whoever runs this process.
void HandToTheShell(InstallPlatform& platform, const std::string& productName,
                    const std::string& target) {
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

void ShowCopyFailed(InstallPlatform& platform, uint32_t status) {
    platform.ShowMessageBox(CopyFailedText(platform.FormatSystemMessage(
                                FormatMessageAllocateFromSystem, status, LangNeutralDefault)),
                            InstallCaption, MbOk | MbIconError);
}

// A copy of this program with administrator rights, started with the same arguments.
struct ElevatedRun {
    bool started;
    uint32_t status; // its exit status; when not started, why (ErrorCancelled: declined)
};

// Starts the copy through the "runas" verb of the executable file class, which every
// executable has whatever its extension (the screen saver class registers no such verb),
// and waits for it to end.
ElevatedRun RunElevatedCopy(InstallPlatform& platform, ModuleHandle instance) {
    ShellExecuteRequest request;
    request.mask = SeeMaskClassName | SeeMaskNoCloseProcess | SeeMaskFlagNoUi;
    request.fileClass = "exefile";
    request.verb = "runas";
    const std::string ownPath = platform.ModulePath(instance, PathBufferSize);
    if (ownPath.empty()) {
        return {false, ErrorGenFailure};
    }
    request.file = platform.UniversalPath(ownPath);
    request.parameters = CommandLineArguments(platform.CommandLine());
    request.show = SwShowNormal;
    if (!platform.ShellExecuteRecord(&request)) {
        return {false, FailureStatus(platform)};
    }
    if (request.process == nullptr) {
        return {true, ErrorInvalidHandle};
    }
    const uint32_t status = platform.WaitForExitStatus(request.process);
    platform.CloseHandle(request.process);
    return {true, status};
}

// True when this process may ask for the rights: it lacks them, and no copy in this session
// is asking already (a copy started for the rights finds the mark taken and never asks).
bool MayElevate(InstallPlatform& platform, const std::string& productName) {
    return platform.ProcessToken() != TokenKind::Elevated &&
           platform.ClaimElevationMark(productName);
}

// True for the copy that a process without rights started: it has them, and finds the mark
// of the copy that asked taken.
bool StartedForElevation(InstallPlatform& platform, const std::string& productName) {
    return platform.ProcessToken() == TokenKind::Elevated &&
           !platform.ClaimElevationMark(productName);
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

uint32_t RunInstall(InstallPlatform& platform, ModuleHandle instance,
                    const std::string& productName) {
    const std::string windowsDir = platform.WindowsDirectory(PathBufferSize);
    const std::string target = InstallTarget(windowsDir, productName);

    std::string probe;
    const bool writable = platform.TempFileName(windowsDir, "pst", 0, PathBufferSize, &probe) != 0;
    if (writable) {
        platform.DeleteFileAt(probe);
    }
    if (StartedForElevation(platform, productName)) {
        // The copy that asked has asked the question and talks to the user.
        return writable ? CopyAndRegister(platform, instance, productName, target)
                        : ErrorAccessDenied;
    }
    const bool elevate = !writable && MayElevate(platform, productName);
    if (!writable && !elevate) {
        platform.ShowMessageBox(AdministratorText, InstallCaption, MbOk | MbIconInformation);
        return ErrorAccessDenied;
    }

    const bool replacing = platform.FileAttributes(target) != InvalidFileAttributes;
    if (platform.ShowMessageBox(InstallQuestion(productName, replacing), InstallCaption,
                                MbYesNoCancel) != IdYes) {
        return ErrorCancelled;
    }

    SetSystemCursor(platform, IdcWait);
    uint32_t status = 0;
    if (elevate) {
        const ElevatedRun run = RunElevatedCopy(platform, instance);
        if (!run.started) {
            SetSystemCursor(platform, IdcArrow);
            const bool declined = run.status == ErrorCancelled;
            platform.ShowMessageBox(declined ? ApprovalNeededText : AdministratorText,
                                    InstallCaption, MbOk | MbIconInformation);
            return declined ? ErrorCancelled : ErrorAccessDenied;
        }
        status = run.status;
    } else {
        status = CopyAndRegister(platform, instance, productName, target);
    }
    if (status != 0) {
        // The box comes while the wait cursor is still up.
        ShowCopyFailed(platform, status);
        SetSystemCursor(platform, IdcArrow);
        return status;
    }
    HandToTheShell(platform, productName, target);
    return 0;
}

uint32_t RunUninstall(InstallPlatform& platform, ModuleHandle instance,
                      const std::string& productName) {
    platform.DeleteRegistryKey(HkeyLocalMachine, UninstallKey(productName));
    const std::string ownPath = platform.ModulePath(instance, PathBufferSize);
    platform.SetAttributes(ownPath, FileAttributeNormal);
    const bool marked = platform.MoveFileWithFlags(ownPath, nullptr, MoveFileDelayUntilReboot);
    uint32_t status = 0;
    if (!marked) {
        status = FailureStatus(platform);
        if (MayElevate(platform, productName)) {
            const ElevatedRun run = RunElevatedCopy(platform, instance);
            if (run.started) {
                // That copy did the whole uninstall and said how it went.
                return run.status;
            }
        }
    }
    platform.ShowMessageBox(marked ? std::string(UninstallDoneText) : UninstallFailedText(ownPath),
                            UninstallCaption(productName), MbOk);
    return status;
}
