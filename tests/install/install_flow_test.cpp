// What install and uninstall do and show, with the platform faked. The end-to-end scenarios
// check the same on the real system (files, registry, boxes); these cover the failures that
// a scenario cannot arrange and the order where it matters.
#include <gtest/gtest.h>

#include "hosts/windows/install/install_flow.h"
#include "tests/install/fake_install_platform.h"

using namespace installconst;

namespace {

const ModuleHandle Instance = reinterpret_cast<ModuleHandle>(0x400000);
const std::string Target = "D:\\WINDOWS\\Fernwick.scr";
const std::string Key = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fernwick";
const std::string Question = "Do you want to install 'Fernwick' ?";

// Where the first (or last) recorded call is that starts with `start` and holds `part`, or -1.
int Position(const FakeInstallPlatform& p, const std::string& start, const std::string& part = "",
             bool last = false) {
    int found = -1;
    for (size_t i = 0; i < p.calls.size(); ++i) {
        if (p.calls[i].compare(0, start.size(), start) == 0 &&
            p.calls[i].find(part) != std::string::npos) {
            found = static_cast<int>(i);
            if (!last) {
                break;
            }
        }
    }
    return found;
}

bool Called(const FakeInstallPlatform& p, const std::string& start, const std::string& part = "") {
    return Position(p, start, part) >= 0;
}

// The system cursor shown before the call at `position` (all of them when -1); 0 for none.
uint32_t CursorBefore(const FakeInstallPlatform& p, int position = -1) {
    const size_t end = position < 0 ? p.calls.size() : static_cast<size_t>(position);
    uint32_t shown = 0;
    for (size_t i = 0; i < end; ++i) {
        if (p.calls[i].compare(0, 10, "SetCursor ") == 0) {
            shown = static_cast<uint32_t>(std::stoul(p.calls[i].substr(10)));
        }
    }
    return shown;
}

} // namespace

TEST(Install, FirstInstallCopiesRegistersAndHandsToTheShell) {
    FakeInstallPlatform p;
    EXPECT_EQ(RunInstall(p, Instance, "Fernwick"), 0u);

    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, Question);
    EXPECT_EQ(p.boxes[0].caption, "Saver Install");
    // The write probe is not left behind in the Windows folder.
    EXPECT_TRUE(Called(p, "DeleteFile D:\\WINDOWS\\pst1234.tmp"));

    // The running file over any earlier copy, under the wait cursor.
    const int copy = Position(p, "CopyFile C:\\Downloads\\Fernwick.exe " + Target + " 0");
    ASSERT_GE(copy, 0);
    EXPECT_EQ(CursorBefore(p, copy), IdcWait);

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
    EXPECT_TRUE(Called(p, "RegCreateKeyEx", " " + Key + " "));
    EXPECT_TRUE(Called(p, "RegCloseKey"));

    // The shell installs the copy; its process is waited for and its handle closed.
    EXPECT_EQ(p.shellRequest.verb, "install");
    EXPECT_EQ(p.shellRequest.file, Target);
    EXPECT_GT(Position(p, "WaitForInputIdle 0x77"), Position(p, "ShellExecuteEx"));
    EXPECT_TRUE(Called(p, "CloseHandle 0x77"));
    EXPECT_EQ(CursorBefore(p), IdcArrow);
}

TEST(Install, ExistingTargetGetsTheReplaceNote) {
    // Any attribute value but all bits set means the file is there, 0 included.
    for (uint32_t attributes : {0x20u, 0x0u, 0x1u}) {
        FakeInstallPlatform p;
        p.targetAttributes = attributes;
        RunInstall(p, Instance, "Fernwick");
        ASSERT_FALSE(p.boxes.empty());
        EXPECT_EQ(p.boxes[0].text, Question + "\r\n\r\n(This will replace the version that you "
                                              "have currently)");
        EXPECT_EQ(p.writes.size(), 5u);
    }
}

TEST(Install, NoWriteAccessShowsTheAdministratorMessageBeforeAnyQuestion) {
    FakeInstallPlatform p;
    p.tempResult = 0;
    EXPECT_EQ(RunInstall(p, Instance, "Fernwick"), ErrorAccessDenied);
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text,
              "You must be logged on as system administrator to install screen savers");
    EXPECT_FALSE(Called(p, "CopyFile"));
    EXPECT_FALSE(Called(p, "RegCreateKeyEx"));
}

TEST(Install, AnyAnswerButYesChangesNothing) {
    for (int answer : {IdNo, IdCancel, IdOk, 0}) {
        FakeInstallPlatform p;
        p.answers = {answer};
        EXPECT_EQ(RunInstall(p, Instance, "Fernwick"), ErrorCancelled) << answer;
        EXPECT_EQ(p.boxes.size(), 1u) << answer;
        EXPECT_FALSE(Called(p, "CopyFile")) << answer;
        EXPECT_FALSE(Called(p, "RegCreateKeyEx")) << answer;
        EXPECT_EQ(CursorBefore(p), 0u) << answer;
    }
}

TEST(Install, FailedCopyReportsThePlatformTextAndTouchesNoRegistry) {
    FakeInstallPlatform p;
    p.copyOk = false;
    p.lastError = 80;
    p.errorText = "The file exists.\r\n";
    EXPECT_EQ(RunInstall(p, Instance, "Fernwick"), 80u);
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[1].text,
              "There was an error installing the saver.\r\n\r\n\"The file exists.\r\n\"");
    // The error is read straight after the copy, before another call can change it.
    EXPECT_EQ(Position(p, "LastError"), Position(p, "CopyFile") + 1);
    EXPECT_TRUE(Called(p, "FormatMessage", " 80 "));
    // The box comes while the wait cursor is still up; the arrow comes back after it.
    EXPECT_EQ(CursorBefore(p, Position(p, "MessageBox", "", true)), IdcWait);
    EXPECT_EQ(CursorBefore(p), IdcArrow);
    EXPECT_FALSE(Called(p, "RegCreateKeyEx"));
    EXPECT_FALSE(Called(p, "ShellExecuteEx"));
}

TEST(Install, KeyThatCannotBeCreatedSkipsTheValuesSilently) {
    FakeInstallPlatform p;
    p.createResult = 5;
    RunInstall(p, Instance, "Fernwick");
    EXPECT_TRUE(p.writes.empty());
    EXPECT_FALSE(Called(p, "RegCloseKey"));
    EXPECT_TRUE(Called(p, "ShellExecuteEx"));
    EXPECT_EQ(p.boxes.size(), 1u);
}

TEST(Install, FailedValueWritesAreIgnored) {
    FakeInstallPlatform p;
    p.setResult = 5;
    RunInstall(p, Instance, "Fernwick");
    EXPECT_EQ(p.writes.size(), 5u);
    EXPECT_TRUE(Called(p, "RegCloseKey"));
    EXPECT_TRUE(Called(p, "ShellExecuteEx"));
    EXPECT_EQ(p.boxes.size(), 1u);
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
    EXPECT_EQ(RunInstall(p, Instance, "Fernwick"), 0u) << "installed, only not selected";
    ASSERT_EQ(p.boxes.size(), 2u);
    EXPECT_EQ(p.boxes[1].text, "The saver has been installed");
    EXPECT_EQ(p.boxes[1].caption, "Fernwick");
    EXPECT_EQ(CursorBefore(p, Position(p, "MessageBox", "", true)), IdcArrow);
    EXPECT_FALSE(Called(p, "WaitForInputIdle"));
}

TEST(Install, ShellWithoutProcessIsNotWaitedFor) {
    FakeInstallPlatform p;
    p.shellProcess = nullptr;
    RunInstall(p, Instance, "Fernwick");
    EXPECT_FALSE(Called(p, "WaitForInputIdle"));
    EXPECT_FALSE(Called(p, "CloseHandle"));
    EXPECT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(CursorBefore(p), IdcArrow);
}

TEST(Uninstall, DeletesTheKeyAndMarksTheRunningFile) {
    // Also when the key is already gone or cannot be deleted.
    for (long deleteResult : {0L, 2L, 5L}) {
        FakeInstallPlatform p;
        p.modulePath = "C:\\windows\\Fernwick.scr";
        p.deleteKeyResult = deleteResult;
        EXPECT_EQ(RunUninstall(p, Instance, "Fernwick"), 0u);
        EXPECT_TRUE(Called(p, "RegDeleteKey", " " + Key));
        // A read-only file is made normal first, or the delete at reboot would fail.
        const int normal = Position(p, "SetAttributes C:\\windows\\Fernwick.scr 0x80");
        ASSERT_GE(normal, 0);
        EXPECT_GT(Position(p, "MoveFileEx C:\\windows\\Fernwick.scr null"), normal);
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].caption, "Fernwick uninstaller");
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
        p.lastError = 32;
        EXPECT_EQ(RunUninstall(p, Instance, "Fernwick"), 32u);
        ASSERT_EQ(p.boxes.size(), 1u);
        EXPECT_EQ(p.boxes[0].caption, "Fernwick uninstaller");
        EXPECT_EQ(p.boxes[0].text,
                  "There was a problem uninstalling.\r\nTo complete the uninstall manually, you "
                  "should go into your Windows directory and delete the file '" +
                      c.second + "'");
    }
}
