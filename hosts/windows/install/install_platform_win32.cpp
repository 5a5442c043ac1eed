#include <windows.h>
#include <shellapi.h>

#include <vector>

#include "hosts/windows/install/install_platform_win32.h"

namespace {

HKEY AsKey(uintptr_t hive) {
    return reinterpret_cast<HKEY>(hive);
}

// The portable side's UTF-8 and the wide calls' UTF-16, so that a path outside the ANSI
// code page (a Cyrillic user name on a Western system) survives the round trip.
std::wstring Wide(const std::string& text) {
    if (text.empty()) {
        return std::wstring();
    }
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(n > 0 ? n : 0, L'\0');
    if (n > 0) {
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &wide[0], n);
    }
    return wide;
}

std::string Utf8(const wchar_t* text, size_t length) {
    if (length == 0) {
        return std::string();
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                      nullptr, nullptr);
    std::string narrow(n > 0 ? n : 0, '\0');
    if (n > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), &narrow[0], n, nullptr,
                            nullptr);
    }
    return narrow;
}

// The text a call wrote into its buffer; a result that fills the buffer means truncation.
std::string Filled(const std::vector<wchar_t>& buffer, DWORD length) {
    if (length == 0 || length >= buffer.size()) {
        return std::string();
    }
    return Utf8(buffer.data(), length);
}

} // namespace

std::string Win32InstallPlatform::WindowsDirectory(int bufferSize) {
    std::vector<wchar_t> buffer(bufferSize, L'\0');
    return Filled(buffer, GetWindowsDirectoryW(buffer.data(), bufferSize));
}

uint32_t Win32InstallPlatform::TempFileName(const std::string& dir, const std::string& prefix,
                                            uint32_t unique, int bufferSize, std::string* name) {
    // GetTempFileNameW writes up to MAX_PATH characters whatever the caller has.
    std::vector<wchar_t> buffer(bufferSize < MAX_PATH ? MAX_PATH : bufferSize, L'\0');
    const UINT result =
        GetTempFileNameW(Wide(dir).c_str(), Wide(prefix).c_str(), unique, buffer.data());
    *name = result != 0 ? Utf8(buffer.data(), wcslen(buffer.data())) : std::string();
    return result;
}

bool Win32InstallPlatform::DeleteFileAt(const std::string& path) {
    return DeleteFileW(Wide(path).c_str()) != 0;
}

uint32_t Win32InstallPlatform::FileAttributes(const std::string& path) {
    return GetFileAttributesW(Wide(path).c_str());
}

bool Win32InstallPlatform::SetAttributes(const std::string& path, uint32_t attributes) {
    return SetFileAttributesW(Wide(path).c_str(), attributes) != 0;
}

std::string Win32InstallPlatform::ModulePath(ModuleHandle module, int bufferSize) {
    std::vector<wchar_t> buffer(bufferSize, L'\0');
    return Filled(buffer,
                  GetModuleFileNameW(static_cast<HMODULE>(module), buffer.data(), bufferSize));
}

std::string Win32InstallPlatform::UniversalPath(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (wide.size() < 3 || wide[1] != L':' || wide[2] != L'\\') {
        return path;
    }
    if (GetDriveTypeW(wide.substr(0, 3).c_str()) != DRIVE_REMOTE) {
        return path;
    }
    // The open file's own name, as the redirector knows it: \\?\UNC\server\share\...
    HANDLE file =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return path;
    }
    std::vector<wchar_t> buffer(32768, L'\0');
    const DWORD length =
        GetFinalPathNameByHandleW(file, buffer.data(), static_cast<DWORD>(buffer.size()),
                                  FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    ::CloseHandle(file);
    const std::wstring unc =
        length > 0 && length < buffer.size() ? std::wstring(buffer.data(), length) : std::wstring();
    const std::wstring prefix = L"\\\\?\\UNC\\";
    if (unc.compare(0, prefix.size(), prefix) != 0) {
        return path;
    }
    const std::wstring shared = L"\\\\" + unc.substr(prefix.size());
    return Utf8(shared.data(), shared.size());
}

bool Win32InstallPlatform::CopyFileTo(const std::string& from, const std::string& to,
                                      bool failIfExists) {
    return CopyFileW(Wide(from).c_str(), Wide(to).c_str(), failIfExists ? TRUE : FALSE) != 0;
}

bool Win32InstallPlatform::MoveFileWithFlags(const std::string& path, const char* newName,
                                             uint32_t flags) {
    return MoveFileExW(Wide(path).c_str(), newName != nullptr ? Wide(newName).c_str() : nullptr,
                       flags) != 0;
}

uint32_t Win32InstallPlatform::LastError() {
    return GetLastError();
}

std::string Win32InstallPlatform::FormatSystemMessage(uint32_t flags, uint32_t code,
                                                      uint32_t language) {
    wchar_t* text = nullptr;
    const DWORD length =
        FormatMessageW(flags, nullptr, code, language, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::string result = (length != 0 && text != nullptr) ? Utf8(text, length) : "";
    if (text != nullptr) {
        LocalFree(text);
    }
    return result;
}

int Win32InstallPlatform::ShowMessageBox(const std::string& text, const std::string& caption,
                                         uint32_t type) {
    return MessageBoxW(nullptr, Wide(text).c_str(), Wide(caption).c_str(), type);
}

CursorHandle Win32InstallPlatform::LoadSystemCursor(uint32_t id) {
    return LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
}

void Win32InstallPlatform::SetCursor(CursorHandle cursor) {
    ::SetCursor(static_cast<HCURSOR>(cursor));
}

int Win32InstallPlatform::LoadStringEntry(ModuleHandle module, uint32_t id, int bufferSize,
                                          std::string* text) {
    std::vector<wchar_t> buffer(bufferSize, L'\0');
    const int length = LoadStringW(static_cast<HINSTANCE>(module), id, buffer.data(), bufferSize);
    *text = length > 0 ? Utf8(buffer.data(), length) : std::string();
    return length;
}

long Win32InstallPlatform::CreateRegistryKey(uintptr_t hive, const std::string& subKey,
                                             uint32_t options, uint32_t access, RegistryKey* key) {
    HKEY opened = nullptr;
    DWORD disposition = 0;
    const LONG result = RegCreateKeyExW(AsKey(hive), Wide(subKey).c_str(), 0, nullptr, options,
                                        access, nullptr, &opened, &disposition);
    *key = opened;
    return result;
}

long Win32InstallPlatform::SetRegistryString(RegistryKey key, const std::string& name,
                                             const std::string& data, uint32_t size) {
    // The size counts the UTF-8 text and its zero; stored as UTF-16, the same text and zero.
    const std::wstring wide = Wide(data);
    const DWORD bytes = size > data.size() ? static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))
                                           : static_cast<DWORD>(wide.size() * sizeof(wchar_t));
    return RegSetValueExW(static_cast<HKEY>(key), Wide(name).c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(wide.c_str()), bytes);
}

long Win32InstallPlatform::CloseRegistryKey(RegistryKey key) {
    return RegCloseKey(static_cast<HKEY>(key));
}

long Win32InstallPlatform::DeleteRegistryKey(uintptr_t hive, const std::string& subKey) {
    return RegDeleteKeyW(AsKey(hive), Wide(subKey).c_str());
}

bool Win32InstallPlatform::ShellExecuteRecord(ShellExecuteRequest* request) {
    // The record's own size: 60 bytes in a 32-bit build, more in a 64-bit one, where a
    // size of 60 would make the shell refuse the call.
    SHELLEXECUTEINFOW info = {};
    static_assert(sizeof(void*) != 4 || sizeof(SHELLEXECUTEINFOW) == 60, "32-bit record size");
    const std::wstring verb = Wide(request->verb);
    const std::wstring file = Wide(request->file);
    const std::wstring parameters = Wide(request->parameters);
    const std::wstring fileClass = Wide(request->fileClass);
    info.cbSize = sizeof(info);
    info.fMask = request->mask;
    info.lpVerb = verb.c_str();
    info.lpFile = file.c_str();
    info.lpParameters = parameters.empty() ? nullptr : parameters.c_str();
    info.lpClass = fileClass.empty() ? nullptr : fileClass.c_str();
    info.nShow = request->show;
    const bool ok = ShellExecuteExW(&info) != FALSE;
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
    const wchar_t* line = GetCommandLineW();
    return Utf8(line, wcslen(line));
}

bool Win32InstallPlatform::ClaimElevationMark(const std::string& productName) {
    // Held, never closed: the mark ends with the process. An elevated copy in the same
    // session opens the same object and so finds it taken.
    const std::wstring name = L"Local\\" + Wide(productName) + L" elevation";
    HANDLE mark = CreateMutexW(nullptr, FALSE, name.c_str());
    return mark != nullptr && GetLastError() != ERROR_ALREADY_EXISTS;
}

uint32_t Win32InstallPlatform::WaitForExitStatus(ProcessHandle process) {
    DWORD status = 0;
    if (WaitForSingleObject(static_cast<HANDLE>(process), INFINITE) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(static_cast<HANDLE>(process), &status)) {
        return installconst::ErrorGenFailure;
    }
    return status;
}
