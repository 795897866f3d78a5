// Help, paging and CHOICE at the prompt, in an 80x25 pseudo-terminal:
// `dir /?`, `help` (longer than a screen, so it stops at "-- More --"),
// MORE between screenfuls of a file, and CHOICE taking a key as it is
// typed.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class PromptUtilitiesTest : public ::testing::Test {
protected:
    TempDrives drives{"C"};

    std::unique_ptr<PtyTerm> Start() {
        drives.Write('C', "AUTOEXEC.BAT", "@echo off\r\n");
        auto t = std::make_unique<PtyTerm>(
            std::vector<std::string>{BuiltProgram("harbourne")},
            std::vector<std::string>{"HARBOURNE_DRIVES=" + drives.DriveTable(),
                                     "XDG_DATA_HOME=" + drives.Root() + "/data", "HOME=" + drives.Root()},
            drives.Host('C'));
        EXPECT_TRUE(AtPrompt(*t)) << t->Screen();
        return t;
    }
    static bool AtPrompt(PtyTerm& t) {
        return t.WaitUntil([&] { return TrimRight(t.Row(t.CursorRow())) == "C:\\>" && t.CursorCol() == 5; });
    }
    static bool MoreWaits(PtyTerm& t) {
        return t.WaitUntil([&] { return TrimRight(t.Row(25)) == "-- More --" && t.CursorRow() == 25; });
    }
};

}  // namespace

TEST_F(PromptUtilitiesTest, DirSlashQuestionMarkShowsTheUsageNotTheDirectory) {
    drives.Write('C', "GAME.EXE", "x");
    auto t = Start();
    t->Type("dir /?\r");
    ASSERT_TRUE(t->WaitFor("Lists the files and directories in a directory.")) << t->Screen();
    EXPECT_TRUE(AtPrompt(*t)) << t->Screen();
    EXPECT_EQ(t->Screen().find("GAME"), std::string::npos) << t->Screen();
}

TEST_F(PromptUtilitiesTest, HelpStopsAfterAScreenfulAndGoesOnAtAKey) {
    auto t = Start();
    t->Type("help\r");
    ASSERT_TRUE(MoreWaits(*t)) << t->Screen();
    EXPECT_NE(t->Screen().find("CALL      Runs a batch file"), std::string::npos) << t->Screen();
    t->Type(" ");
    ASSERT_TRUE(AtPrompt(*t)) << t->Screen();
    EXPECT_NE(t->Screen().find("VER       Shows the version"), std::string::npos) << t->Screen();
}

TEST_F(PromptUtilitiesTest, MoreShowsTwentyFourLinesAScreenful) {
    std::string text;
    for (int i = 1; i <= 60; ++i) text += "line " + std::to_string(i) + "\r\n";
    drives.Write('C', "LONG.TXT", text);
    auto t = Start();
    t->Type("type LONG.TXT | more\r");
    ASSERT_TRUE(MoreWaits(*t)) << t->Screen();
    EXPECT_EQ(TrimRight(t->Row(1)), "line 1") << t->Screen();
    EXPECT_EQ(TrimRight(t->Row(24)), "line 24") << t->Screen();
    t->Type(" ");
    ASSERT_TRUE(t->WaitUntil([&] { return TrimRight(t->Row(24)) == "line 48"; })) << t->Screen();
    EXPECT_TRUE(MoreWaits(*t)) << t->Screen();
    EXPECT_EQ(TrimRight(t->Row(1)), "line 25") << t->Screen();
    t->Type("x");
    ASSERT_TRUE(AtPrompt(*t)) << t->Screen();
    EXPECT_NE(t->Screen().find("line 60"), std::string::npos) << t->Screen();
    // The same from a redirection, broken off at the first screenful.
    t->Type("more < LONG.TXT\r");
    ASSERT_TRUE(MoreWaits(*t)) << t->Screen();
    t->Type("\003");
    ASSERT_TRUE(AtPrompt(*t)) << t->Screen();
    EXPECT_EQ(t->Screen().find("line 25"), std::string::npos) << t->Screen();
}

TEST_F(PromptUtilitiesTest, ChoiceTakesOneOfItsKeysAsItIsTyped) {
    auto t = Start();
    t->Type("choice /c:ab Pick\r");
    ASSERT_TRUE(t->WaitFor("Pick [A,B]?")) << t->Screen();
    // Keys typed before it reads the terminal key by key would be echoed.
    ASSERT_TRUE(t->WaitUntil([&] { return !t->CanonicalOn(); }));
    t->Type("x");                              // not one of them: a bell, and it waits on
    t->Type("b");
    ASSERT_TRUE(AtPrompt(*t)) << t->Screen();
    EXPECT_EQ(TrimRight(t->Row(t->CursorRow() - 2)), "Pick [A,B]?B") << t->Screen();
    EXPECT_NE(t->RawOutput().find("?\a"), std::string::npos);
    t->Type("if errorlevel 2 echo second\r");
    ASSERT_TRUE(t->WaitFor("second")) << t->Screen();
    // A key within the time of /T (99 s, so that no load can make it late).
    t->Type("choice /t:n,99 Wait\r");
    ASSERT_TRUE(t->WaitFor("Wait [Y,N]?")) << t->Screen();
    ASSERT_TRUE(t->WaitUntil([&] { return !t->CanonicalOn(); }));
    t->Type("y");
    ASSERT_TRUE(AtPrompt(*t)) << t->Screen();
    EXPECT_EQ(TrimRight(t->Row(t->CursorRow() - 2)), "Wait [Y,N]?Y") << t->Screen();
}

// Text typed for a filter is read as it comes, past the line editor: it is
// no command line, and the history keeps only the command.
TEST_F(PromptUtilitiesTest, SortReadsTheKeyboardToTheEndOfInput) {
    auto t = Start();
    // The line editor has the terminal key by key while it reads the line,
    // and gives it back line by line to the command.
    ASSERT_TRUE(t->WaitUntil([&] { return !t->CanonicalOn(); }));
    t->Type("sort\r");
    ASSERT_TRUE(t->WaitUntil([&] { return t->CanonicalOn() && t->CursorCol() == 1; })) << t->Screen();
    t->Type("pear\rapple\r\004");
    ASSERT_TRUE(AtPrompt(*t)) << t->Screen();
    int row = t->CursorRow();
    EXPECT_EQ(TrimRight(t->Row(row - 3)), "apple") << t->Screen();
    EXPECT_EQ(TrimRight(t->Row(row - 2)), "pear") << t->Screen();
    t->Type("\033[A");
    ASSERT_TRUE(t->WaitUntil([&] { return TrimRight(t->Row(t->CursorRow())) == "C:\\>sort"; })) << t->Screen();
}
