#include <gtest/gtest.h>

#include "install/install_flow.h"
#include "tests/install/fake_install_platform.h"

using namespace installconst;

namespace {

const ModuleHandle Instance = reinterpret_cast<ModuleHandle>(0x400000);
const std::string Target = "D:\\WINDOWS\\Fernwick.scr";
const std::string Key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fernwick";

// The calls of an install up to and including the question.
std::vector<std::string> UpToQuestion() {
    return {
        "WindowsDirectory 260",
        "TempFileName D:\\WINDOWS pst 0 260",
        "DeleteFile D:\\WINDOWS\\pst1234.tmp",
        "FileAttributes " + Target,
        "MessageBox Saver Install 0x3",
    };
}

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<std::string> CopyStep = {
    "ModulePath 0x400000 260",
    "LoadCursor 32514",
    "SetCursor 32514",
    "CopyFile C:\\Downloads\\Fernwick.exe " + Target + " 0",
};

const std::vector<std::string> RegistryStep = {
    "RegCreateKeyEx 0x80000002 " + Key + " 0 0xf003f",
    "RegSetValueEx 0x51 DisplayName",
    "RegSetValueEx 0x51 UninstallString",
    "RegSetValueEx 0x51 UninstallPath",
    "RegSetValueEx 0x51 ModifyPath",
    "RegSetValueEx 0x51 DisplayIcon",
    "LoadString 0x400000 2 1024",
    "RegCloseKey 0x51",
};

const std::vector<std::string> ShellStepWithProcess = {
    "ShellExecuteEx",  "WaitForInputIdle 0x77 2000", "CloseHandle 0x77", "LoadCursor 32512",
    "SetCursor 32512",
};

} // namespace

TEST(Install, FirstInstallCopiesRegistersAndHandsToTheShell) {
    FakeInstallPlatform p;
    RunInstall(p, Instance, "Fernwick");

    EXPECT_EQ(p.calls,
              Then(Then(Then(UpToQuestion(), CopyStep), RegistryStep), ShellStepWithProcess));
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "Do you want to install 'Fernwick' ?");
    EXPECT_EQ(p.boxes[0].caption, "Saver Install");

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"DisplayName", "Fernwick saver"},
        {"UninstallString", "\"D:\\WINDOWS\\Fernwick.scr\" /u"},
        {"UninstallPath", "\"D:\\WINDOWS\\Fernwick.scr\" /u"},
        {"ModifyPath", "\"D:\\WINDOWS\\Fernwick.scr\""},
        {"DisplayIcon", "D:\\WINDOWS\\Fernwick.scr"},
    };
    ASSERT_EQ(p.writes.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(p.writes[i].name, expected[i].first);
        EXPECT_EQ(p.writes[i].data, expected[i].second);
        EXPECT_EQ(p.writes[i].size, expected[i].second.size() + 1) << expected[i].first;
    }

    EXPECT_EQ(p.shellRequest.mask, 0x40u);
    EXPECT_EQ(p.shellRequest.verb, "install");
    EXPECT_EQ(p.shellRequest.file, Target);
    EXPECT_EQ(p.shellRequest.show, 1);
}

TEST(Install, ExistingTargetGetsTheReplaceNote) {
    // Any attribute value but all bits set means the file is there, 0 included.
    for (uint32_t attributes : {0x20u, 0x0u, 0x1u}) {
        FakeInstallPlatform p;
        p.targetAttributes = attributes;
        RunInstall(p, Instance, "Fernwick");
        ASSERT_FALSE(p.boxes.empty());
        EXPECT_EQ(p.boxes[0].text, "Do you want to install 'Fernwick' ?\r\n\r\n(This will "
                                   "replace the version that you have currently)");
        EXPECT_EQ(p.writes.size(), 5u);
    }
}

TEST(Install, NoWriteAccessShowsTheAdministratorMessageBeforeAnyQuestion) {
    FakeInstallPlatform p;
    p.tempResult = 0;
    RunInstall(p, Instance, "Fernwick");
    EXPECT_EQ(p.calls, (std::vector<std::string>{"WindowsDirectory 260",
                                                 "TempFileName D:\\WINDOWS pst 0 260",
                                                 "MessageBox Saver Install 0x40"}));
    EXPECT_EQ(p.boxes[0].text,
              "You must be logged on as system administrator to install screen savers");
}

TEST(Install, AnyAnswerButYesChangesNothing) {
    for (int answer : {IdNo, IdCancel, IdOk, 0}) {
        FakeInstallPlatform p;
        p.answers = {answer};
        RunInstall(p, Instance, "Fernwick");
        EXPECT_EQ(p.calls, UpToQuestion()) << answer;
    }
}

TEST(Install, FailedCopyReportsThePlatformTextAndTouchesNoRegistry) {
    FakeInstallPlatform p;
    p.copyOk = false;
    p.lastError = 80;
    p.errorText = "The file exists.\r\n";
    RunInstall(p, Instance, "Fernwick");
    // The error is read straight after the copy; the box comes while the wait cursor is up.
    EXPECT_EQ(p.calls,
              Then(Then(UpToQuestion(), CopyStep),
                   {"LastError", "FormatMessage 0x1100 80 0x400", "MessageBox Saver Install 0x10",
                    "LoadCursor 32512", "SetCursor 32512"}));
    EXPECT_EQ(p.boxes[1].text,
              "There was an error installing the saver.\r\n\r\n\"The file exists.\r\n\"");
    EXPECT_TRUE(p.writes.empty());
}

TEST(Install, KeyThatCannotBeCreatedSkipsTheValuesSilently) {
    FakeInstallPlatform p;
    p.createResult = 5;
    RunInstall(p, Instance, "Fernwick");
    EXPECT_EQ(p.calls, Then(Then(Then(UpToQuestion(), CopyStep),
                                 {"RegCreateKeyEx 0x80000002 " + Key + " 0 0xf003f"}),
                            ShellStepWithProcess));
    EXPECT_EQ(p.boxes.size(), 1u);
}

TEST(Install, FailedValueWritesAreIgnored) {
    FakeInstallPlatform p;
    p.setResult = 5;
    RunInstall(p, Instance, "Fernwick");
    EXPECT_EQ(p.calls,
              Then(Then(Then(UpToQuestion(), CopyStep), RegistryStep), ShellStepWithProcess));
}

TEST(Install, HelpLinkIsWrittenLastWhenTheStringExists) {
    FakeInstallPlatform p;
    p.helpLink = "http://help.example/";
    RunInstall(p, Instance, "Fernwick");
    ASSERT_EQ(p.writes.size(), 6u);
    EXPECT_EQ(p.writes[5].name, "HelpLink");
    EXPECT_EQ(p.writes[5].data, "http://help.example/");
    EXPECT_EQ(p.writes[5].size, 21u);
}

TEST(Install, ShellFailureSaysTheSaverIsInstalled) {
    FakeInstallPlatform p;
    p.shellOk = false;
    RunInstall(p, Instance, "Fernwick");
    EXPECT_EQ(p.calls, Then(Then(Then(UpToQuestion(), CopyStep), RegistryStep),
                            {"ShellExecuteEx", "LoadCursor 32512", "SetCursor 32512",
                             "MessageBox Fernwick 0x0"}));
    EXPECT_EQ(p.boxes[1].text, "The saver has been installed");
}

TEST(Install, ShellWithoutProcessIsNotWaitedFor) {
    FakeInstallPlatform p;
    p.shellProcess = nullptr;
    RunInstall(p, Instance, "Fernwick");
    EXPECT_EQ(p.calls, Then(Then(Then(UpToQuestion(), CopyStep), RegistryStep),
                            {"ShellExecuteEx", "LoadCursor 32512", "SetCursor 32512"}));
}

TEST(Uninstall, DeletesTheKeyAndMarksTheRunningFile) {
    for (long deleteResult : {0L, 2L, 5L}) {
        FakeInstallPlatform p;
        p.modulePath = "C:\\windows\\Fernwick.scr";
        p.deleteKeyResult = deleteResult;
        RunUninstall(p, Instance, "Fernwick");
        EXPECT_EQ(p.calls, (std::vector<std::string>{"RegDeleteKey 0x80000002 " + Key,
                                                     "ModulePath 0x400000 260",
                                                     "SetAttributes C:\\windows\\Fernwick.scr 0x80",
                                                     "MoveFileEx C:\\windows\\Fernwick.scr null 4",
                                                     "MessageBox Fernwick uninstaller 0x0"}));
        EXPECT_EQ(p.boxes[0].text,
                  "Uninstall completed. The saver will be removed next time you reboot.");
    }
}

TEST(Uninstall, FailedRebootDeleteNamesTheFile) {
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\windows\\Fernwick.scr", "Fernwick.scr"},
        {"C:/games/savers/Fernwick.scr", "Fernwick.scr"},
        {"C:\\games/savers\\x.scr", "x.scr"},
        {"Fernwick.scr", "Fernwick.scr"},
    };
    for (const auto& c : cases) {
        FakeInstallPlatform p;
        p.modulePath = c.first;
        p.moveOk = false;
        RunUninstall(p, Instance, "Fernwick");
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].caption, "Fernwick uninstaller");
        EXPECT_EQ(p.boxes[0].text,
                  "There was a problem uninstalling.\r\nTo complete the uninstall manually, you "
                  "should go into your Windows directory and delete the file '" +
                      c.second + "'");
    }
}

TEST(LastErrorText, PassesThePlatformTextUnchanged) {
    FakeInstallPlatform p;
    p.lastError = 2;
    p.errorText = " The system cannot find the file specified.\r\n";
    EXPECT_EQ(LastErrorText(p), " The system cannot find the file specified.\r\n");
    EXPECT_EQ(p.calls, (std::vector<std::string>{"LastError", "FormatMessage 0x1100 2 0x400"}));
    p.errorText.clear();
    EXPECT_EQ(LastErrorText(p), "");
}
