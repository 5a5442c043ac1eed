#pragma once

#include "hosts/windows/install/install_platform.h"

// The install operations on the real Win32 calls (the wide ones), one call each.
class Win32InstallPlatform final : public InstallPlatform {
  public:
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
};
