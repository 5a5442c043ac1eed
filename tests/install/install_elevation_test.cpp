// Install and uninstall without administrator rights, with both processes faked: the one the
// user started and the copy it starts through "runas". Outcomes: which class and verb were
// asked for, which process (and so whose profile) hands the file to the shell's install
// verb, what is shown, and each process's exit status.
#include <gtest/gtest.h>

#include "hosts/windows/install/install_flow.h"
#include "tests/install/fake_install_platform.h"

using namespace installconst;

namespace {

const ModuleHandle Instance = reinterpret_cast<ModuleHandle>(0x400000);
const std::string Target = "D:\\WINDOWS\\Fernwick.scr";
const std::string Question = "Do you want to install 'Fernwick' ?";
const std::string AdminText =
    "You must be logged on as system administrator to install screen savers";
const std::string ApprovalText = "Installing screen savers needs the approval of an "
                                 "administrator. The saver has not been installed.";

// A standard user's process: the Windows folder cannot be written.
FakeInstallPlatform StandardUser() {
    FakeInstallPlatform p;
    p.tempResult = 0;
    p.token = TokenKind::Standard;
    return p;
}

// The copy the shell starts for runas: an administrator's, with the mark of the copy that
// asked already taken; it runs the file and arguments it was started with.
struct ElevatedCopy {
    FakeInstallPlatform platform;
    bool ran = false;
    uint32_t status = 0;

    ElevatedCopy() {
        platform.token = TokenKind::Elevated;
        platform.markFree = false;
        platform.answers.clear();
    }
    uint32_t Run(const ShellExecuteRequest& request, bool uninstall) {
        ran = true;
        platform.modulePath = request.file;
        platform.commandLine = "\"" + request.file + "\" " + request.parameters;
        status = uninstall ? RunUninstall(platform, Instance, "Fernwick")
                           : RunInstall(platform, Instance, "Fernwick");
        return status;
    }
};

void Connect(FakeInstallPlatform& user, ElevatedCopy& copy, bool uninstall = false) {
    user.elevatedCopy = [&copy, uninstall](const ShellExecuteRequest& r) {
        return copy.Run(r, uninstall);
    };
}

// The install verbs the shell was given by one process, as the files they name.
std::vector<std::string> InstallVerbs(const FakeInstallPlatform& p) {
    std::vector<std::string> files;
    for (const ShellExecuteRequest& r : p.shellRequests) {
        if (r.verb == "install") {
            files.push_back(r.file);
        }
    }
    return files;
}

bool CopiedFrom(const FakeInstallPlatform& p, const std::string& from) {
    for (const std::string& call : p.calls) {
        if (call.compare(0, 10 + from.size(), "CopyFile " + from + " ") == 0) {
            return true;
        }
    }
    return false;
}

const ShellExecuteRequest* Runas(const FakeInstallPlatform& p) {
    for (const ShellExecuteRequest& r : p.shellRequests) {
        if (r.verb == "runas") {
            return &r;
        }
    }
    return nullptr;
}

void ExpectExefileRunas(const FakeInstallPlatform& p, const std::string& file,
                        const std::string& parameters) {
    const ShellExecuteRequest* r = Runas(p);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->fileClass, "exefile");
    EXPECT_TRUE(r->mask & SeeMaskClassName) << "without the flag the class is ignored";
    EXPECT_EQ(r->file, file);
    EXPECT_EQ(r->parameters, parameters);
}

TEST(InstallElevation, StandardUserGetsTheSaverSelectedInTheirOwnProfile) {
    for (TokenKind token : {TokenKind::Standard, TokenKind::Filtered}) {
        FakeInstallPlatform user = StandardUser();
        user.token = token;
        ElevatedCopy admin;
        Connect(user, admin);

        EXPECT_EQ(RunInstall(user, Instance, "Fernwick"), 0u);

        // The user is asked before the security prompt; the copy asks nothing.
        ASSERT_EQ(user.boxes.size(), 1u);
        EXPECT_EQ(user.boxes[0].text, Question);
        ExpectExefileRunas(user, "C:\\Downloads\\Fernwick.exe", "");
        ASSERT_TRUE(admin.ran);
        EXPECT_EQ(admin.status, 0u);
        EXPECT_TRUE(admin.platform.boxes.empty());
        // The copy with the rights copies and registers ...
        EXPECT_EQ(admin.platform.writes.size(), 5u);
        // ... and only the user's own process hands the file to the shell.
        EXPECT_TRUE(InstallVerbs(admin.platform).empty());
        EXPECT_EQ(InstallVerbs(user), std::vector<std::string>{Target});
    }
}

TEST(InstallElevation, FailureInTheElevatedCopyIsReportedByTheUsersProcess) {
    FakeInstallPlatform user = StandardUser();
    user.errorText = "The process cannot access the file.\r\n";
    ElevatedCopy admin;
    admin.platform.copyOk = false;
    admin.platform.lastError = 32;
    Connect(user, admin);

    EXPECT_EQ(RunInstall(user, Instance, "Fernwick"), 32u);
    EXPECT_EQ(admin.status, 32u);
    EXPECT_TRUE(admin.platform.boxes.empty());
    EXPECT_TRUE(admin.platform.writes.empty());
    ASSERT_EQ(user.boxes.size(), 2u);
    EXPECT_EQ(user.boxes[1].text, "There was an error installing the saver.\r\n\r\n\"The process "
                                  "cannot access the file.\r\n\"");
    EXPECT_TRUE(InstallVerbs(user).empty());
}

TEST(InstallElevation, RefusedOrImpossibleElevationSaysWhy) {
    struct Case {
        const char* name;
        TokenKind token;
        bool markFree;
        bool runasOk;
        uint32_t runasError;
        bool asked; // the question came before
        std::string text;
        uint32_t status;
    };
    const Case cases[] = {
        {"prompt declined", TokenKind::Filtered, true, false, ErrorCancelled, true, ApprovalText,
         ErrorCancelled},
        {"start failed", TokenKind::Standard, true, false, 2, true, AdminText, ErrorAccessDenied},
        {"elevated, still no access", TokenKind::Elevated, true, true, 0, false, AdminText,
         ErrorAccessDenied},
        {"another copy is asking", TokenKind::Standard, false, true, 0, false, AdminText,
         ErrorAccessDenied},
    };
    for (const Case& c : cases) {
        FakeInstallPlatform user = StandardUser();
        user.token = c.token;
        user.markFree = c.markFree;
        user.runasOk = c.runasOk;
        user.runasError = c.runasError;
        EXPECT_EQ(RunInstall(user, Instance, "Fernwick"), c.status) << c.name;
        ASSERT_EQ(user.boxes.size(), c.asked ? 2u : 1u) << c.name;
        EXPECT_EQ(user.boxes.back().text, c.text) << c.name;
        EXPECT_EQ(user.boxes.back().caption, "Saver Install") << c.name;
        EXPECT_TRUE(InstallVerbs(user).empty()) << c.name;
    }
}

TEST(InstallElevation, NoAnswerButYesAsksForNoRights) {
    FakeInstallPlatform user = StandardUser();
    user.answers = {IdNo};
    EXPECT_EQ(RunInstall(user, Instance, "Fernwick"), ErrorCancelled);
    EXPECT_EQ(Runas(user), nullptr);
}

TEST(InstallElevation, FromAMappedDriveTheCopyIsStartedFromTheNetworkPath) {
    FakeInstallPlatform user = StandardUser();
    user.modulePath = "Z:\\Downloads\\Fernwick.exe";
    user.mappedDrives = {{"Z:", "\\\\nas\\home"}};
    ElevatedCopy admin;
    Connect(user, admin);
    EXPECT_EQ(RunInstall(user, Instance, "Fernwick"), 0u);
    ExpectExefileRunas(user, "\\\\nas\\home\\Downloads\\Fernwick.exe", "");
    EXPECT_TRUE(CopiedFrom(admin.platform, "\\\\nas\\home\\Downloads\\Fernwick.exe"));
}

TEST(InstallElevation, WritableWindowsFolderNeedsNoOtherCopy) {
    for (TokenKind token : {TokenKind::Filtered, TokenKind::Standard, TokenKind::Elevated}) {
        FakeInstallPlatform p;
        p.token = token;
        EXPECT_EQ(RunInstall(p, Instance, "Fernwick"), 0u);
        EXPECT_EQ(Runas(p), nullptr);
        EXPECT_EQ(InstallVerbs(p), std::vector<std::string>{Target});
    }
}

// Uninstall from Settings > Apps runs "...\Fernwick.scr" /u without rights.
FakeInstallPlatform Unmarkable(TokenKind token) {
    FakeInstallPlatform p;
    p.moveOk = false;
    p.lastError = ErrorAccessDenied;
    p.token = token;
    p.modulePath = "C:\\WINDOWS\\Fernwick.scr";
    p.commandLine = "\"C:\\WINDOWS\\Fernwick.scr\" /u";
    return p;
}

TEST(UninstallElevation, ScreenSaverFileIsStartedAsAnExecutableWithRights) {
    for (bool copySucceeds : {true, false}) {
        FakeInstallPlatform user = Unmarkable(TokenKind::Filtered);
        ElevatedCopy admin;
        admin.platform.moveOk = copySucceeds;
        admin.platform.lastError = 87;
        Connect(user, admin, true);

        EXPECT_EQ(RunUninstall(user, Instance, "Fernwick"), copySucceeds ? 0u : 87u);
        ExpectExefileRunas(user, "C:\\WINDOWS\\Fernwick.scr", "/u");
        EXPECT_TRUE(user.boxes.empty()) << "the copy with the rights says how it went";
        ASSERT_EQ(admin.platform.boxes.size(), 1u);
        EXPECT_EQ(admin.platform.boxes[0].text.substr(0, 18),
                  copySucceeds ? "Uninstall complete" : "There was a proble");
    }
}

TEST(UninstallElevation, RefusedElevationShowsTheUninstallFailure) {
    for (TokenKind token : {TokenKind::Filtered, TokenKind::Elevated}) {
        FakeInstallPlatform p = Unmarkable(token);
        p.runasOk = false;
        EXPECT_EQ(RunUninstall(p, Instance, "Fernwick"), ErrorAccessDenied)
            << "the status is the reboot delete's own error";
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].caption, "Fernwick uninstaller");
        EXPECT_EQ(p.boxes[0].text,
                  "There was a problem uninstalling.\r\nTo complete the uninstall manually, you "
                  "should go into your Windows directory and delete the file 'Fernwick.scr'");
    }
}

TEST(UninstallElevation, MarkedFileNeedsNoOtherCopy) {
    FakeInstallPlatform p;
    p.token = TokenKind::Filtered;
    EXPECT_EQ(RunUninstall(p, Instance, "Fernwick"), 0u);
    EXPECT_EQ(Runas(p), nullptr);
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text,
              "Uninstall completed. The saver will be removed next time you reboot.");
}

TEST(InstallElevation, TheCopyGetsTheArgumentsAfterTheProgramName) {
    EXPECT_EQ(CommandLineArguments("\"C:\\Program Files\\x\\Fernwick.scr\" /u"), "/u");
    EXPECT_EQ(CommandLineArguments("\"C:\\x\\Fernwick.scr\"/u"), "/u");
    EXPECT_EQ(CommandLineArguments("Fernwick.exe"), "");
    EXPECT_EQ(CommandLineArguments("Fernwick.exe   /U  now"), "/U  now");
    EXPECT_EQ(CommandLineArguments("\"C:\\x\\Fernwick.exe"), "");
    EXPECT_EQ(CommandLineArguments(""), "");
    FakeInstallPlatform p = Unmarkable(TokenKind::Filtered);
    p.commandLine = "C:\\WINDOWS\\Fernwick.scr -u";
    RunUninstall(p, Instance, "Fernwick");
    ASSERT_NE(Runas(p), nullptr);
    EXPECT_EQ(Runas(p)->parameters, "-u");
}

} // namespace
