#include "hosts/windows/command_line.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace {

const char Scr[] = "D:\\x\\saver.scr";

RunMode ModeOf(const char* line, const char* path = Scr) {
    return ScanCommandLine(line, path).mode;
}

TEST(CommandLineScan, BareStartDependsOnTheModulePath) {
    EXPECT_EQ(ModeOf("saver.scr", "D:\\x\\saver.scr"), RunMode::Configure);
    EXPECT_EQ(ModeOf("saver.exe", "D:\\x\\saver.exe"), RunMode::Install);
    EXPECT_EQ(ModeOf("saver", "D:\\x\\SAVER.EXE"), RunMode::Install);
    // A substring search over the whole path, directories included.
    EXPECT_EQ(ModeOf("saver.scr", "D:\\tools.exe\\saver.scr"), RunMode::Install);
    // Case-sensitive: only ".exe" and ".EXE" count.
    EXPECT_EQ(ModeOf("saver.Exe", "D:\\x\\saver.Exe"), RunMode::Configure);
    // Trailing spaces are stepped over before the end is seen.
    EXPECT_EQ(ModeOf("saver.scr   "), RunMode::Configure);
    EXPECT_EQ(ModeOf("\"D:\\x\\saver.exe\"", "D:\\x\\saver.exe"), RunMode::Install);
    EXPECT_EQ(ModeOf(""), RunMode::Configure);
    // Only a space ends an unquoted program name, so a tab right after it is part of it.
    EXPECT_EQ(ModeOf("saver.scr\t/s"), RunMode::Configure);
}

TEST(CommandLineScan, ConfigureIgnoresWhatFollows) {
    EXPECT_EQ(ModeOf("saver.scr /c:1234"), RunMode::Configure);
    EXPECT_EQ(ModeOf("saver.scr /C"), RunMode::Configure);
    EXPECT_EQ(ModeOf("saver.scr c"), RunMode::Configure);
    EXPECT_EQ(ScanCommandLine("saver.scr /c:1234", Scr).parentHandle, 0);
}

TEST(CommandLineScan, FullScreenSpellings) {
    for (const char* line :
         {"saver.scr /s", "saver.scr /S", "saver.scr -s", "saver.scr s", "saver.scr /scr",
          "saver.scr /Save", "saver.scr /s 1234", "saver.scr    /s", "\"D:\\x\\saver.scr\"/s",
          "\"D:\\Program Files\\saver.scr\" /s"}) {
        EXPECT_EQ(ModeOf(line), RunMode::Saver) << line;
    }
}

TEST(CommandLineScan, UnrecognisedSwitchesChooseNothing) {
    for (const char* line :
         {"saver.scr //s", "saver.scr /x", "saver.scr /", "saver.scr -", "saver.scr --s",
          "D:\\Program Files\\x.scr /s", "saver.scr \t/s", "\"D:\\x\\saver.scr\"\t/s"}) {
        EXPECT_EQ(ModeOf(line), RunMode::None) << line;
    }
}

TEST(CommandLineScan, UninstallAndOtherLetters) {
    EXPECT_EQ(ModeOf("saver.exe /u", "D:\\x\\saver.exe"), RunMode::Uninstall);
    EXPECT_EQ(ModeOf("saver.scr -U"), RunMode::Uninstall);
    EXPECT_EQ(ModeOf("saver.scr /l 77"), RunMode::Preview);
    EXPECT_EQ(ModeOf("saver.scr /L:77"), RunMode::Preview);
    // A switch beats the ".exe" rule.
    EXPECT_EQ(ModeOf("saver.exe /s", "D:\\x\\saver.exe"), RunMode::Saver);
}

TEST(CommandLineScan, PreviewParentHandleSpellings) {
    for (const char* line :
         {"saver.scr /p 1234", "saver.scr /p:1234", "saver.scr /p1234", "saver.scr /p : 1234",
          "saver.scr /P::: 1234x", "saver.scr -p 1234", "saver.scr /l 1234"}) {
        CommandLineChoice c = ScanCommandLine(line, Scr);
        EXPECT_EQ(c.mode, RunMode::Preview) << line;
        EXPECT_EQ(c.parentHandle, 1234) << line;
    }
}

TEST(CommandLineScan, PreviewWithoutANumberHasNoParent) {
    for (const char* line : {"saver.scr /p", "saver.scr /p ", "saver.scr /p abc",
                             "saver.scr /p:", "saver.scr /p -", "saver.scr /p x1234"}) {
        CommandLineChoice c = ScanCommandLine(line, Scr);
        EXPECT_EQ(c.mode, RunMode::Preview) << line;
        EXPECT_EQ(c.parentHandle, 0) << line;
    }
}

TEST(CommandLineScan, HandleTextFollowsTheTextToIntegerRules) {
    // After the spaces and colons, white space of any kind and a sign are accepted.
    EXPECT_EQ(ScanCommandLine("s.scr /p:\t 42", Scr).parentHandle, 42);
    EXPECT_EQ(ScanCommandLine("s.scr /p +42", Scr).parentHandle, 42);
    EXPECT_EQ(ScanCommandLine("s.scr /p -42", Scr).parentHandle, -42);
    EXPECT_EQ(ScanCommandLine("s.scr /p 0042:7", Scr).parentHandle, 42);
    EXPECT_EQ(ScanCommandLine("s.scr /p 2147483647", Scr).parentHandle, INT32_MAX);
    EXPECT_EQ(ScanCommandLine("s.scr /p -2147483648", Scr).parentHandle, INT32_MIN);
}

TEST(CommandLineScan, HandlesAboveTheSignedRangeAreSignExtended) {
    // The shell passes handles of 0x80000000 and above as unsigned decimal; in a 64-bit
    // process they are the sign-extended 32-bit values.
    CommandLineChoice c = ScanCommandLine("s.scr /p 2147483648", Scr);
    EXPECT_EQ(c.mode, RunMode::Preview);
    EXPECT_EQ(c.parentHandle, intptr_t{INT32_MIN});
    c = ScanCommandLine("s.scr /p 4294967295", Scr);
    EXPECT_EQ(c.mode, RunMode::Preview);
    EXPECT_EQ(c.parentHandle, intptr_t{-1});
    EXPECT_EQ(ScanCommandLine("s.scr /p:3000000000", Scr).parentHandle,
              intptr_t{3000000000LL - 4294967296LL});
    EXPECT_EQ(ScanCommandLine("s.scr /l 4294967294", Scr).parentHandle, intptr_t{-2});
}

TEST(CommandLineScan, LongDigitStringsStopAtTheLargestHandle) {
    EXPECT_EQ(ScanCommandLine("s.scr /p 4294967296", Scr).parentHandle, intptr_t{-1});
    EXPECT_EQ(ScanCommandLine("s.scr /p 99999999999999999999999999999999999", Scr).parentHandle,
              intptr_t{-1});
    EXPECT_EQ(ScanCommandLine("s.scr /p -2147483649", Scr).parentHandle, intptr_t{INT32_MAX});
    EXPECT_EQ(ScanCommandLine("s.scr /p -4294967295", Scr).parentHandle, intptr_t{1});
    EXPECT_EQ(ScanCommandLine("s.scr /p -99999999999999999999999999999", Scr).parentHandle,
              intptr_t{1});
    std::string huge = "s.scr /p " + std::string(5000, '9');
    EXPECT_EQ(ScanCommandLine(huge.c_str(), Scr).parentHandle, intptr_t{-1});
    EXPECT_EQ(ReadHandleNumber("000000000000000000000000000000000012"), 12);
}

} // namespace

TEST(CommandLineScan, OnlyTheSaverModesDraw) {
    const char* scr = "C:\\WINDOWS\\Fernwick.scr";
    EXPECT_FALSE(DrawsNothing(ScanCommandLine("x.scr /s", scr).mode));
    EXPECT_FALSE(DrawsNothing(ScanCommandLine("x.scr /p 1234", scr).mode));
    for (const char* line : {"x.scr /c", "x.scr /u", "x.scr /x", "x.scr"}) {
        EXPECT_TRUE(DrawsNothing(ScanCommandLine(line, scr).mode)) << line;
    }
    EXPECT_TRUE(DrawsNothing(ScanCommandLine("Fernwick.exe", "D:\\Fernwick.exe").mode));
}
