#pragma once

#include <cstdint>
#include <string>

#include "gl/handles.h"

// The platform values the install steps pass around, named here so that the portable side
// does not need <windows.h>. The numbers are the Win32 ones.
namespace installconst {
constexpr uint32_t MbOk = 0x0;
constexpr uint32_t MbYesNoCancel = 0x3;
constexpr uint32_t MbIconError = 0x10;
constexpr uint32_t MbIconInformation = 0x40;
constexpr int IdOk = 1;
constexpr int IdCancel = 2;
constexpr int IdYes = 6;
constexpr int IdNo = 7;

constexpr uint32_t InvalidFileAttributes = 0xFFFFFFFFu;
constexpr uint32_t FileAttributeNormal = 0x80;
constexpr uint32_t MoveFileDelayUntilReboot = 4;

constexpr uint32_t IdcArrow = 32512;
constexpr uint32_t IdcWait = 32514;

constexpr uint32_t FormatMessageAllocateFromSystem = 0x1100;
constexpr uint32_t LangNeutralDefault = 0x400;

constexpr uintptr_t HkeyLocalMachine = 0x80000002u;
constexpr uint32_t RegOptionNonVolatile = 0;
constexpr uint32_t KeyAllAccess = 0xF003F;
constexpr long ErrorSuccess = 0;
// Exit statuses, as the system's error codes: 0 is success.
constexpr uint32_t ErrorAccessDenied = 5;
constexpr uint32_t ErrorInvalidHandle = 6;
constexpr uint32_t ErrorGenFailure = 31;
constexpr uint32_t ErrorCancelled = 1223;

constexpr uint32_t SeeMaskClassName = 0x1;
constexpr uint32_t SeeMaskNoCloseProcess = 0x40;
constexpr uint32_t SeeMaskFlagNoUi = 0x400;
constexpr int SwShowNormal = 1;
constexpr uint32_t InputIdleWaitMs = 2000;

constexpr int PathBufferSize = 260;
constexpr int HelpLinkBufferSize = 1024;
constexpr uint32_t HelpLinkStringId = 2;
} // namespace installconst

using RegistryKey = void*;
using ProcessHandle = void*;
using CursorHandle = void*;

// What the process's access token allows: everything (elevated, or UAC off for an
// administrator), an administrator's filtered token under UAC, or a standard user's.
enum class TokenKind { Elevated, Filtered, Standard };

// What the install hands to the shell; everything not listed here is zero or null.
struct ShellExecuteRequest {
    uint32_t mask = 0;
    std::string fileClass; // the registered class to take the verb from, with SeeMaskClassName
    std::string verb;
    std::string file;
    std::string parameters; // none when empty
    int show = 0;
    ProcessHandle process = nullptr; // filled in by the shell when it starts one
};

// The file system, registry, shell and user-interface operations of install and uninstall,
// one for each platform call (named apart from the <windows.h> macros). Texts are UTF-8; the
// Win32 implementation forwards each one to the wide call; tests use a fake that records the
// calls and scripts failures.
class InstallPlatform {
  public:
    virtual ~InstallPlatform() = default;

    virtual std::string WindowsDirectory(int bufferSize) = 0;
    // Returns the unique number, 0 on failure; name receives the created file's path.
    virtual uint32_t TempFileName(const std::string& dir, const std::string& prefix,
                                  uint32_t unique, int bufferSize, std::string* name) = 0;
    virtual bool DeleteFileAt(const std::string& path) = 0;
    virtual uint32_t FileAttributes(const std::string& path) = 0;
    virtual bool SetAttributes(const std::string& path, uint32_t attributes) = 0;
    virtual std::string ModulePath(ModuleHandle module, int bufferSize) = 0;
    // The network path behind a path on a mapped drive (mapped drives belong to one logon, so
    // a copy running as someone else cannot see them); any other path unchanged.
    virtual std::string UniversalPath(const std::string& path) = 0;
    virtual bool CopyFileTo(const std::string& from, const std::string& to, bool failIfExists) = 0;
    // A null newName with MoveFileDelayUntilReboot deletes the file at the next reboot.
    virtual bool MoveFileWithFlags(const std::string& path, const char* newName,
                                   uint32_t flags) = 0;
    virtual uint32_t LastError() = 0;
    // FormatMessageA with a platform-allocated buffer, copied out and released with
    // LocalFree; empty when the platform has no text for the code.
    virtual std::string FormatSystemMessage(uint32_t flags, uint32_t code, uint32_t language) = 0;

    virtual int ShowMessageBox(const std::string& text, const std::string& caption,
                               uint32_t type) = 0;
    virtual CursorHandle LoadSystemCursor(uint32_t id) = 0;
    virtual void SetCursor(CursorHandle cursor) = 0;
    // Returns the number of characters read, 0 when there is no such entry.
    virtual int LoadStringEntry(ModuleHandle module, uint32_t id, int bufferSize,
                                std::string* text) = 0;

    virtual long CreateRegistryKey(uintptr_t hive, const std::string& subKey, uint32_t options,
                                   uint32_t access, RegistryKey* key) = 0;
    // REG_SZ; size is in bytes and includes the terminating zero.
    virtual long SetRegistryString(RegistryKey key, const std::string& name,
                                   const std::string& data, uint32_t size) = 0;
    virtual long CloseRegistryKey(RegistryKey key) = 0;
    virtual long DeleteRegistryKey(uintptr_t hive, const std::string& subKey) = 0;

    virtual bool ShellExecuteRecord(ShellExecuteRequest* request) = 0;
    virtual uint32_t WaitForInputIdle(ProcessHandle process, uint32_t milliseconds) = 0;
    virtual bool CloseHandle(ProcessHandle handle) = 0;

    virtual TokenKind ProcessToken() = 0;
    // The whole process command line, program name included.
    virtual std::string CommandLine() = 0;
    // True for the first copy in the session to ask for elevation; the mark lasts until this
    // process ends, so a copy started by it never asks again.
    virtual bool ClaimElevationMark(const std::string& productName) = 0;
    // Waits for the process to end and returns its exit status (ErrorGenFailure when it
    // cannot be read).
    virtual uint32_t WaitForExitStatus(ProcessHandle process) = 0;
};
