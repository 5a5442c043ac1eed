#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "install/install_platform_win32.h"

namespace {

HKEY AsKey(uintptr_t hive) {
    return reinterpret_cast<HKEY>(hive);
}

// The text a call wrote into its buffer; a result that fills the buffer means truncation.
std::string Filled(const std::vector<char>& buffer, DWORD length) {
    if (length == 0 || length >= buffer.size()) {
        return std::string();
    }
    return std::string(buffer.data(), length);
}

} // namespace

std::string Win32InstallPlatform::WindowsDirectory(int bufferSize) {
    std::vector<char> buffer(bufferSize, '\0');
    return Filled(buffer, GetWindowsDirectoryA(buffer.data(), bufferSize));
}

uint32_t Win32InstallPlatform::TempFileName(const std::string& dir, const std::string& prefix,
                                            uint32_t unique, int bufferSize, std::string* name) {
    // GetTempFileNameA writes up to MAX_PATH characters whatever the caller has.
    std::vector<char> buffer(bufferSize < MAX_PATH ? MAX_PATH : bufferSize, '\0');
    const UINT result = GetTempFileNameA(dir.c_str(), prefix.c_str(), unique, buffer.data());
    *name = result != 0 ? std::string(buffer.data()) : std::string();
    return result;
}

bool Win32InstallPlatform::DeleteFileAt(const std::string& path) {
    return DeleteFileA(path.c_str()) != 0;
}

uint32_t Win32InstallPlatform::FileAttributes(const std::string& path) {
    return GetFileAttributesA(path.c_str());
}

bool Win32InstallPlatform::SetAttributes(const std::string& path, uint32_t attributes) {
    return SetFileAttributesA(path.c_str(), attributes) != 0;
}

std::string Win32InstallPlatform::ModulePath(ModuleHandle module, int bufferSize) {
    std::vector<char> buffer(bufferSize, '\0');
    return Filled(buffer,
                  GetModuleFileNameA(static_cast<HMODULE>(module), buffer.data(), bufferSize));
}

bool Win32InstallPlatform::CopyFileTo(const std::string& from, const std::string& to,
                                      bool failIfExists) {
    return CopyFileA(from.c_str(), to.c_str(), failIfExists ? TRUE : FALSE) != 0;
}

bool Win32InstallPlatform::MoveFileWithFlags(const std::string& path, const char* newName,
                                             uint32_t flags) {
    return MoveFileExA(path.c_str(), newName, flags) != 0;
}

uint32_t Win32InstallPlatform::LastError() {
    return GetLastError();
}

std::string Win32InstallPlatform::FormatSystemMessage(uint32_t flags, uint32_t code,
                                                      uint32_t language) {
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(flags, nullptr, code, language, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string result = (length != 0 && text != nullptr) ? std::string(text, length) : "";
    if (text != nullptr) {
        LocalFree(text);
    }
    return result;
}

int Win32InstallPlatform::ShowMessageBox(const std::string& text, const std::string& caption,
                                         uint32_t type) {
    return MessageBoxA(nullptr, text.c_str(), caption.c_str(), type);
}

CursorHandle Win32InstallPlatform::LoadSystemCursor(uint32_t id) {
    return LoadCursorA(nullptr, MAKEINTRESOURCEA(id));
}

void Win32InstallPlatform::SetCursor(CursorHandle cursor) {
    ::SetCursor(static_cast<HCURSOR>(cursor));
}

int Win32InstallPlatform::LoadStringEntry(ModuleHandle module, uint32_t id, int bufferSize,
                                          std::string* text) {
    std::vector<char> buffer(bufferSize, '\0');
    const int length = LoadStringA(static_cast<HINSTANCE>(module), id, buffer.data(), bufferSize);
    *text = length > 0 ? std::string(buffer.data(), length) : std::string();
    return length;
}

long Win32InstallPlatform::CreateRegistryKey(uintptr_t hive, const std::string& subKey,
                                             uint32_t options, uint32_t access, RegistryKey* key) {
    HKEY opened = nullptr;
    DWORD disposition = 0;
    const LONG result = RegCreateKeyExA(AsKey(hive), subKey.c_str(), 0, nullptr, options, access,
                                        nullptr, &opened, &disposition);
    *key = opened;
    return result;
}

long Win32InstallPlatform::SetRegistryString(RegistryKey key, const std::string& name,
                                             const std::string& data, uint32_t size) {
    return RegSetValueExA(static_cast<HKEY>(key), name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(data.c_str()), size);
}

long Win32InstallPlatform::CloseRegistryKey(RegistryKey key) {
    return RegCloseKey(static_cast<HKEY>(key));
}

long Win32InstallPlatform::DeleteRegistryKey(uintptr_t hive, const std::string& subKey) {
    return RegDeleteKeyA(AsKey(hive), subKey.c_str());
}

bool Win32InstallPlatform::ShellExecuteRecord(ShellExecuteRequest* request) {
    // The record's own size: 60 bytes in a 32-bit build, more in a 64-bit one, where a
    // size of 60 would make the shell refuse the call.
    SHELLEXECUTEINFOA info = {};
    static_assert(sizeof(void*) != 4 || sizeof(SHELLEXECUTEINFOA) == 60, "32-bit record size");
    info.cbSize = sizeof(info);
    info.fMask = request->mask;
    info.lpVerb = request->verb.c_str();
    info.lpFile = request->file.c_str();
    info.lpParameters = request->parameters.empty() ? nullptr : request->parameters.c_str();
    info.nShow = request->show;
    const bool ok = ShellExecuteExA(&info) != FALSE;
    request->process = ok ? info.hProcess : nullptr;
    return ok;
}

uint32_t Win32InstallPlatform::WaitForInputIdle(ProcessHandle process, uint32_t milliseconds) {
    return ::WaitForInputIdle(static_cast<HANDLE>(process), milliseconds);
}

bool Win32InstallPlatform::CloseHandle(ProcessHandle handle) {
    return ::CloseHandle(static_cast<HANDLE>(handle)) != 0;
}

TokenKind Win32InstallPlatform::ProcessToken() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) {
        return TokenKind::Standard;
    }
    TOKEN_ELEVATION elevation = {};
    TOKEN_ELEVATION_TYPE type = TokenElevationTypeDefault;
    DWORD size = 0;
    const bool gotElevation =
        GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) != 0;
    const bool gotType =
        GetTokenInformation(token, TokenElevationType, &type, sizeof type, &size) != 0;
    ::CloseHandle(token);
    if (gotElevation && elevation.TokenIsElevated != 0) {
        return TokenKind::Elevated;
    }
    return gotType && type == TokenElevationTypeLimited ? TokenKind::Filtered : TokenKind::Standard;
}

std::string Win32InstallPlatform::CommandLine() {
    return GetCommandLineA();
}

bool Win32InstallPlatform::ClaimElevationMark(const std::string& productName) {
    // Held, never closed: the mark ends with the process. An elevated copy in the same
    // session opens the same object and so finds it taken.
    const std::string name = "Local\\" + productName + " elevation";
    HANDLE mark = CreateMutexA(nullptr, FALSE, name.c_str());
    return mark != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

void Win32InstallPlatform::WaitForProcess(ProcessHandle process) {
    WaitForSingleObject(static_cast<HANDLE>(process), INFINITE);
}
