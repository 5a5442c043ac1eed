// Install and uninstall without administrator rights: the run is handed to a copy started
// through the shell's "runas" verb, and this copy's own message appears only when that
// copy could not be started.
#include <gtest/gtest.h>

#include "install/install_flow.h"
#include "tests/install/fake_install_platform.h"

using namespace installconst;

namespace {

const ModuleHandle Instance = reinterpret_cast<ModuleHandle>(0x400000);
const std::string Key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fernwick";
const std::string AdminText =
    "You must be logged on as system administrator to install screen savers";
constexpr uint32_t ErrorCancelled = 1223;

FakeInstallPlatform Unwritable(TokenKind token) {
    FakeInstallPlatform p;
    p.tempResult = 0;
    p.token = token;
    return p;
}

FakeInstallPlatform Unmarkable(TokenKind token) {
    FakeInstallPlatform p;
    p.moveOk = false;
    p.token = token;
    p.modulePath = "C:\\WINDOWS\\Fernwick.scr";
    p.commandLine = "\"C:\\WINDOWS\\Fernwick.scr\" /u";
    return p;
}

const std::vector<std::string> RunasAndWait = {
    "ModulePath 0x400000 260",
    "ShellExecuteEx",
    "WaitForProcess 0x77",
    "CloseHandle 0x77",
};

void ExpectRunas(const FakeInstallPlatform& p, const std::string& file,
                 const std::string& parameters) {
    EXPECT_EQ(p.shellRequest.verb, "runas");
    EXPECT_EQ(p.shellRequest.file, file);
    EXPECT_EQ(p.shellRequest.parameters, parameters);
    EXPECT_EQ(p.shellRequest.mask, SeeMaskNoCloseProcess | SeeMaskFlagNoUi);
    EXPECT_EQ(p.shellRequest.show, SwShowNormal);
}

TEST(InstallElevation, UnwritableWindowsFolderWithoutRightsStartsAnElevatedCopy) {
    for (TokenKind token : {TokenKind::Filtered, TokenKind::Standard}) {
        FakeInstallPlatform p = Unwritable(token);
        RunInstall(p, Instance, "Fernwick");
        std::vector<std::string> expected = {"WindowsDirectory 260",
                                             "TempFileName D:\\WINDOWS pst 0 260"};
        expected.insert(expected.end(), RunasAndWait.begin(), RunasAndWait.end());
        EXPECT_EQ(p.calls, expected);
        EXPECT_TRUE(p.boxes.empty()) << "this copy says nothing; the elevated one talks";
        ExpectRunas(p, "C:\\Downloads\\Fernwick.exe", "");
    }
}

TEST(InstallElevation, DeclinedOrImpossibleElevationShowsTheAdministratorMessage) {
    struct Case {
        const char* name;
        TokenKind token;
        bool shellOk;
        bool markFree;
        std::string modulePath;
    };
    const Case cases[] = {
        {"UAC declined", TokenKind::Filtered, false, true, "C:\\Downloads\\Fernwick.exe"},
        {"already elevated", TokenKind::Elevated, true, true, "C:\\Downloads\\Fernwick.exe"},
        {"started for elevation", TokenKind::Standard, true, false, "C:\\Downloads\\Fernwick.exe"},
        {"no module path", TokenKind::Filtered, true, true, ""},
    };
    for (const Case& c : cases) {
        FakeInstallPlatform p = Unwritable(c.token);
        p.shellOk = c.shellOk;
        p.lastError = ErrorCancelled;
        p.markFree = c.markFree;
        p.modulePath = c.modulePath;
        RunInstall(p, Instance, "Fernwick");
        ASSERT_EQ(p.boxes.size(), 1u) << c.name;
        EXPECT_EQ(p.boxes[0].text, AdminText) << c.name;
        EXPECT_EQ(p.boxes[0].caption, "Saver Install") << c.name;
        EXPECT_EQ(p.boxes[0].type, MbOk | MbIconInformation) << c.name;
        EXPECT_EQ(p.calls.back(), "MessageBox Saver Install 0x40") << c.name;
        if (!c.shellOk) {
            EXPECT_EQ(p.shellRequest.verb, "runas") << c.name;
        } else {
            EXPECT_EQ(p.shellRequest.verb, "") << c.name << ": nothing started";
        }
    }
}

TEST(InstallElevation, WritableWindowsFolderNeverAsks) {
    for (TokenKind token : {TokenKind::Filtered, TokenKind::Standard, TokenKind::Elevated}) {
        FakeInstallPlatform p;
        p.token = token;
        RunInstall(p, Instance, "Fernwick");
        EXPECT_TRUE(p.queries.empty());
        EXPECT_EQ(p.shellRequest.verb, "install");
    }
}

TEST(UninstallElevation, FailedRebootDeleteWithoutRightsStartsAnElevatedCopy) {
    for (TokenKind token : {TokenKind::Filtered, TokenKind::Standard}) {
        FakeInstallPlatform p = Unmarkable(token);
        RunUninstall(p, Instance, "Fernwick");
        std::vector<std::string> expected = {"RegDeleteKey 0x80000002 " + Key,
                                             "ModulePath 0x400000 260",
                                             "SetAttributes C:\\WINDOWS\\Fernwick.scr 0x80",
                                             "MoveFileEx C:\\WINDOWS\\Fernwick.scr null 4"};
        expected.insert(expected.end(), RunasAndWait.begin(), RunasAndWait.end());
        EXPECT_EQ(p.calls, expected);
        EXPECT_TRUE(p.boxes.empty());
        ExpectRunas(p, "C:\\WINDOWS\\Fernwick.scr", "/u");
    }
}

TEST(UninstallElevation, DeclinedElevationShowsTheUninstallFailure) {
    for (bool declined : {true, false}) {
        FakeInstallPlatform p = Unmarkable(declined ? TokenKind::Filtered : TokenKind::Elevated);
        p.shellOk = !declined;
        p.lastError = ErrorCancelled;
        RunUninstall(p, Instance, "Fernwick");
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].caption, "Fernwick uninstaller");
        EXPECT_EQ(p.boxes[0].text,
                  "There was a problem uninstalling.\r\nTo complete the uninstall manually, you "
                  "should go into your Windows directory and delete the file 'Fernwick.scr'");
    }
}

TEST(UninstallElevation, MarkedFileNeverAsks) {
    FakeInstallPlatform p;
    p.token = TokenKind::Filtered;
    RunUninstall(p, Instance, "Fernwick");
    EXPECT_TRUE(p.queries.empty());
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
    EXPECT_EQ(p.shellRequest.parameters, "-u");
}

} // namespace
