// The menu screen in a real terminal: the info line scrolls on its own while
// the menu waits, and letters and arrows move the highlight.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";

class DisplayEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY");
        drives_.Write('C', "MENU/MENULIST.DAT",
                      "Text Editor\r\nEDITOR.BAT\r\n\r\nZork\r\nZORK.BAT\r\n\r\n"
                      "Chess\r\nCHESS.BAT\r\nGAMES\r\n");
        drives_.MakeDir('C', "BATCH");
        std::filesystem::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        std::filesystem::permissions(drives_.Path('C', "MENU/DOSPILOT"), std::filesystem::perms::owner_all);
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{drives_.Path('C', "MENU/DOSPILOT")},
                                          std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
        // A fresh menu throws away keys typed while it gets ready, and its
        // screen can arrive a moment before that: a pause, as a person makes.
        term_->Pump(0.15);
    }
    bool Highlighted(int row) const { return term_->Bg(40, row) == 4 && term_->Fg(40, row) == 15; }
    bool WaitHighlight(int row) {
        term_->WaitUntil([&] { return Highlighted(row); });
        return Highlighted(row);
    }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

TEST_F(DisplayEndToEnd, InfoLineScrollsWhileTheMenuWaits) {
    ASSERT_TRUE(term_->WaitForRow(1, "Harbourne - Release Version 6.30")) << term_->Screen();
    EXPECT_EQ(term_->Bg(1, 1), 1);
    EXPECT_EQ(term_->Fg(1, 1), 15);
    std::string before = term_->Row(1);
    std::string after = before;
    for (int i = 0; i < 100 && after == before; i++) {
        term_->Pump(0.05);
        after = term_->Row(1);
    }
    EXPECT_NE(after, before) << "the info line stood still";
    term_->Type("\x1b");
    EXPECT_EQ(term_->Wait(), 1);
}

TEST_F(DisplayEndToEnd, LettersJumpAndArrowsMoveOneRow) {
    // Main menu: EXIT, [GAMES], Text Editor, Zork, tail: "z" lands on Zork (row 6).
    term_->Type("z");
    ASSERT_TRUE(WaitHighlight(6)) << term_->Screen();
    EXPECT_FALSE(Highlighted(3));
    EXPECT_NE(term_->Row(6).find("Zork"), std::string::npos);
    term_->Type("\x1b[A");                   // Up
    ASSERT_TRUE(WaitHighlight(5)) << term_->Screen();
    EXPECT_FALSE(Highlighted(6));
    term_->Type("\x1b");
    EXPECT_EQ(term_->Wait(), 1);
}

}  // namespace
