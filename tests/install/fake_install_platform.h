#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "hosts/windows/install/install_platform.h"

struct RegistryWrite {
    std::string name;
    std::string data;
    uint32_t size;
};

struct ShownBox {
    std::string text;
    std::string caption;
    uint32_t type;
};

// Records every platform call in order, as one line each, and answers from its script.
class FakeInstallPlatform : public InstallPlatform {
  public:
    // Script.
    std::string windowsDir = "D:\\WINDOWS";
    uint32_t tempResult = 0x1234;
    uint32_t targetAttributes = installconst::InvalidFileAttributes;
    std::string modulePath = "C:\\Downloads\\Fernwick.exe";
    bool copyOk = true;
    bool moveOk = true;
    uint32_t lastError = 5;
    std::string errorText = "Access denied.\r\n";
    std::deque<int> answers{installconst::IdYes};
    long createResult = installconst::ErrorSuccess;
    long setResult = installconst::ErrorSuccess;
    long deleteKeyResult = installconst::ErrorSuccess;
    std::string helpLink;
    bool shellOk = true; // for any verb but runas
    // The runas start: its result, the error when refused, and what the started copy does
    // (its exit status); by default a copy that succeeds.
    bool runasOk = true;
    uint32_t runasError = installconst::ErrorCancelled;
    std::function<uint32_t(const ShellExecuteRequest&)> elevatedCopy;
    // Mapped drive letters and the network paths behind them.
    std::vector<std::pair<std::string, std::string>> mappedDrives;
    ProcessHandle shellProcess = reinterpret_cast<ProcessHandle>(0x77);
    TokenKind token = TokenKind::Elevated;
    std::string commandLine = "\"C:\\Downloads\\Fernwick.exe\"";
    bool markFree = true;

    // Record.
    std::vector<std::string> calls;
    std::vector<ShownBox> boxes;
    std::vector<RegistryWrite> writes;
    ShellExecuteRequest shellRequest; // the last one
    std::vector<ShellExecuteRequest> shellRequests;
    // The token, command line and mark queries, apart from calls: they change nothing.
    std::vector<std::string> queries;

    std::string WindowsDirectory(int bufferSize) override;
    uint32_t TempFileName(const std::string& dir, const std::string& prefix, uint32_t unique,
                          int bufferSize, std::string* name) override;
    bool DeleteFileAt(const std::string& path) override;
    uint32_t FileAttributes(const std::string& path) override;
    bool SetAttributes(const std::string& path, uint32_t attributes) override;
    std::string ModulePath(ModuleHandle module, int bufferSize) override;
    std::string UniversalPath(const std::string& path) override;
    bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) override;
    bool MoveFileWithFlags(const std::string& path, const char* newName, uint32_t flags) override;
    uint32_t LastError() override;
    std::string FormatSystemMessage(uint32_t flags, uint32_t code, uint32_t language) override;
    int ShowMessageBox(const std::string& text, const std::string& caption, uint32_t type) override;
    CursorHandle LoadSystemCursor(uint32_t id) override;
    void SetCursor(CursorHandle cursor) override;
    int LoadStringEntry(ModuleHandle module, uint32_t id, int bufferSize,
                        std::string* text) override;
    long CreateRegistryKey(uintptr_t hive, const std::string& subKey, uint32_t options,
                           uint32_t access, RegistryKey* key) override;
    long SetRegistryString(RegistryKey key, const std::string& name, const std::string& data,
                           uint32_t size) override;
    long CloseRegistryKey(RegistryKey key) override;
    long DeleteRegistryKey(uintptr_t hive, const std::string& subKey) override;
    bool ShellExecuteRecord(ShellExecuteRequest* request) override;
    uint32_t WaitForInputIdle(ProcessHandle process, uint32_t milliseconds) override;
    bool CloseHandle(ProcessHandle handle) override;
    TokenKind ProcessToken() override;
    std::string CommandLine() override;
    bool ClaimElevationMark(const std::string& productName) override;
    uint32_t WaitForExitStatus(ProcessHandle process) override;

  private:
    uint32_t exitStatus_ = 0;
};
