#include "tests/install/fake_install_platform.h"

#include <sstream>

namespace {

const RegistryKey FakeKey = reinterpret_cast<RegistryKey>(0x51);

std::string Hex(uint64_t v) {
    std::ostringstream s;
    s << "0x" << std::hex << v;
    return s.str();
}

std::string Ptr(const void* p) {
    return Hex(reinterpret_cast<uintptr_t>(p));
}

} // namespace

std::string FakeInstallPlatform::WindowsDirectory(int bufferSize) {
    calls.push_back("WindowsDirectory " + std::to_string(bufferSize));
    return windowsDir;
}

uint32_t FakeInstallPlatform::TempFileName(const std::string& dir, const std::string& prefix,
                                           uint32_t unique, int bufferSize, std::string* name) {
    calls.push_back("TempFileName " + dir + " " + prefix + " " + std::to_string(unique) + " " +
                    std::to_string(bufferSize));
    *name = tempResult != 0 ? dir + "\\pst1234.tmp" : "";
    return tempResult;
}

bool FakeInstallPlatform::DeleteFileAt(const std::string& path) {
    calls.push_back("DeleteFile " + path);
    return true;
}

uint32_t FakeInstallPlatform::FileAttributes(const std::string& path) {
    calls.push_back("FileAttributes " + path);
    return targetAttributes;
}

bool FakeInstallPlatform::SetAttributes(const std::string& path, uint32_t attributes) {
    calls.push_back("SetAttributes " + path + " " + Hex(attributes));
    return true;
}

std::string FakeInstallPlatform::ModulePath(ModuleHandle module, int bufferSize) {
    calls.push_back("ModulePath " + Ptr(module) + " " + std::to_string(bufferSize));
    return modulePath;
}

std::string FakeInstallPlatform::UniversalPath(const std::string& path) {
    for (const auto& drive : mappedDrives) {
        if (path.compare(0, drive.first.size(), drive.first) == 0) {
            return drive.second + path.substr(drive.first.size());
        }
    }
    return path;
}

bool FakeInstallPlatform::CopyFileTo(const std::string& from, const std::string& to,
                                     bool failIfExists) {
    calls.push_back("CopyFile " + from + " " + to + " " + (failIfExists ? "1" : "0"));
    return copyOk;
}

bool FakeInstallPlatform::MoveFileWithFlags(const std::string& path, const char* newName,
                                            uint32_t flags) {
    calls.push_back("MoveFileEx " + path + " " + (newName ? newName : "null") + " " +
                    std::to_string(flags));
    return moveOk;
}

uint32_t FakeInstallPlatform::LastError() {
    calls.push_back("LastError");
    return lastError;
}

std::string FakeInstallPlatform::FormatSystemMessage(uint32_t flags, uint32_t code,
                                                     uint32_t language) {
    calls.push_back("FormatMessage " + Hex(flags) + " " + std::to_string(code) + " " +
                    Hex(language));
    return errorText;
}

int FakeInstallPlatform::ShowMessageBox(const std::string& text, const std::string& caption,
                                        uint32_t type) {
    calls.push_back("MessageBox " + caption + " " + Hex(type));
    boxes.push_back({text, caption, type});
    if (answers.empty()) {
        return installconst::IdOk;
    }
    const int answer = answers.front();
    answers.pop_front();
    return answer;
}

CursorHandle FakeInstallPlatform::LoadSystemCursor(uint32_t id) {
    calls.push_back("LoadCursor " + std::to_string(id));
    return reinterpret_cast<CursorHandle>(static_cast<uintptr_t>(id));
}

void FakeInstallPlatform::SetCursor(CursorHandle cursor) {
    calls.push_back("SetCursor " + std::to_string(reinterpret_cast<uintptr_t>(cursor)));
}

int FakeInstallPlatform::LoadStringEntry(ModuleHandle module, uint32_t id, int bufferSize,
                                         std::string* text) {
    calls.push_back("LoadString " + Ptr(module) + " " + std::to_string(id) + " " +
                    std::to_string(bufferSize));
    *text = helpLink;
    return static_cast<int>(helpLink.size());
}

long FakeInstallPlatform::CreateRegistryKey(uintptr_t hive, const std::string& subKey,
                                            uint32_t options, uint32_t access, RegistryKey* key) {
    calls.push_back("RegCreateKeyEx " + Hex(hive) + " " + subKey + " " + std::to_string(options) +
                    " " + Hex(access));
    *key = createResult == installconst::ErrorSuccess ? FakeKey : nullptr;
    return createResult;
}

long FakeInstallPlatform::SetRegistryString(RegistryKey key, const std::string& name,
                                            const std::string& data, uint32_t size) {
    calls.push_back("RegSetValueEx " + Ptr(key) + " " + name);
    writes.push_back({name, data, size});
    return setResult;
}

long FakeInstallPlatform::CloseRegistryKey(RegistryKey key) {
    calls.push_back("RegCloseKey " + Ptr(key));
    return installconst::ErrorSuccess;
}

long FakeInstallPlatform::DeleteRegistryKey(uintptr_t hive, const std::string& subKey) {
    calls.push_back("RegDeleteKey " + Hex(hive) + " " + subKey);
    return deleteKeyResult;
}

bool FakeInstallPlatform::ShellExecuteRecord(ShellExecuteRequest* request) {
    calls.push_back("ShellExecuteEx");
    shellRequest = *request;
    shellRequests.push_back(*request);
    const bool runas = request->verb == "runas";
    const bool ok = runas ? runasOk : shellOk;
    request->process = ok ? shellProcess : nullptr;
    if (runas && !ok) {
        lastError = runasError;
    }
    if (runas && ok) {
        exitStatus_ = elevatedCopy ? elevatedCopy(*request) : 0;
    }
    return ok;
}

uint32_t FakeInstallPlatform::WaitForInputIdle(ProcessHandle process, uint32_t milliseconds) {
    calls.push_back("WaitForInputIdle " + Ptr(process) + " " + std::to_string(milliseconds));
    return 0;
}

bool FakeInstallPlatform::CloseHandle(ProcessHandle handle) {
    calls.push_back("CloseHandle " + Ptr(handle));
    return true;
}

TokenKind FakeInstallPlatform::ProcessToken() {
    queries.push_back("ProcessToken");
    return token;
}

std::string FakeInstallPlatform::CommandLine() {
    queries.push_back("CommandLine");
    return commandLine;
}

bool FakeInstallPlatform::ClaimElevationMark(const std::string& productName) {
    queries.push_back("ClaimElevationMark " + productName);
    const bool claimed = markFree;
    markFree = false;
    return claimed;
}

uint32_t FakeInstallPlatform::WaitForExitStatus(ProcessHandle process) {
    calls.push_back("WaitForExitStatus " + Ptr(process));
    return exitStatus_;
}
