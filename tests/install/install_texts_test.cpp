#include <gtest/gtest.h>

#include "hosts/windows/install/install_texts.h"

TEST(InstallTexts, ExampleValues) {
    const std::string target = InstallTarget("D:\\WINDOWS", "Fernwick");
    EXPECT_EQ(target, "D:\\WINDOWS\\Fernwick.scr");
    EXPECT_EQ(UninstallKey("Fernwick"),
              "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fernwick");
    const auto values = UninstallValues(target, "Fernwick");
    ASSERT_EQ(values.size(), 5u);
    EXPECT_EQ(values[0].data, "Fernwick saver");
    EXPECT_EQ(values[1].data, "\"D:\\WINDOWS\\Fernwick.scr\" /u");
    EXPECT_EQ(values[3].data, "\"D:\\WINDOWS\\Fernwick.scr\"");
    EXPECT_EQ(values[4].data, "D:\\WINDOWS\\Fernwick.scr");
    EXPECT_EQ(UninstallCaption("Fernwick"), "Fernwick uninstaller");
}

TEST(InstallTexts, BaseNameTakesTheTextAfterTheLastSlashOfEitherKind) {
    EXPECT_EQ(BaseName("D:\\WINDOWS\\Fernwick.scr"), "Fernwick.scr");
    EXPECT_EQ(BaseName("D:/a/b/Fernwick.scr"), "Fernwick.scr");
    EXPECT_EQ(BaseName("D:/a\\b/c"), "c");
    EXPECT_EQ(BaseName("D:\\a/b\\c"), "c");
    EXPECT_EQ(BaseName("plain.scr"), "plain.scr");
    EXPECT_EQ(BaseName("D:\\dir\\"), "");
    EXPECT_EQ(BaseName(""), "");
}

TEST(InstallTexts, EmptyProductName) {
    EXPECT_EQ(InstallTarget("C:\\windows", ""), "C:\\windows\\.scr");
    EXPECT_EQ(InstallQuestion("", false), "Do you want to install '' ?");
}
