// Alt-X on a program tree with a directory mounted inside it, as a user
// meets it: the real dospilot in a terminal on temporary drives.  The
// mount is made before the program starts, in the test's own mount
// namespace, which the program shares.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/mounts.h"
#include "tests/support/pty.h"
#include "tests/support/sentinel.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";

class AltXMountEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!OwnMountNamespace(&why)) GTEST_SKIP() << why;
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
        drives_.Write('C', "MENU/MENULIST.DAT", "Big Game\r\nBIG.BAT\r\n\r\n");
        drives_.Write('C', "BATCH/BIG.BAT", "@ECHO OFF\r\nCALL RUNPROG Big_Game C: \\GAMES\\BIG\\ BIG");
        drives_.Write('C', "GAMES/BIG/BIG.EXE", "x");
        drives_.Write('C', "GAMES/BIG/LEVEL.DAT", "x");
        drives_.MakeDir('C', "GAMES/BIG/MNT");
        // What is mounted there is a directory of sentinel files outside
        // every drive: the deletion must leave every one of them.
        outside_ = std::make_unique<Sentinel>(drives_.Root() + "/outside");
        mount_ = std::make_unique<TestMount>(outside_->dir, drives_.Path('C', "GAMES/BIG/MNT"));
        if (!mount_->Mounted()) GTEST_SKIP() << mount_->Why();
        fs::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        fs::permissions(drives_.Path('C', "MENU/DOSPILOT"), fs::perms::owner_all);
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{drives_.Path('C', "MENU/DOSPILOT")},
                                          std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    }
    void Press(const std::string& key) {
        term_->Pump(0.15);
        term_->Type(key);
    }
    TempDrives drives_{"CD"};
    std::unique_ptr<Sentinel> outside_;
    std::unique_ptr<TestMount> mount_;
    std::unique_ptr<PtyTerm> term_;
};

TEST_F(AltXMountEndToEnd, TheMountStaysSaidSoAndTheItemStaysOnTheMenu) {
    Press(kDown);
    ASSERT_TRUE(term_->WaitUntil([&] { return term_->Bg(40, 4) == 4; })) << term_->Screen();
    Press(" ");
    ASSERT_TRUE(term_->WaitForRow(1, "Program Information")) << term_->Screen();
    Press("\x1b" "x");
    ASSERT_TRUE(term_->WaitForRow(25, "Remove directory 'C:\\GAMES\\BIG\\' [Y/N]? ")) << term_->Screen();
    Press("y");

    // The error row holds the report in view for a while.
    ASSERT_TRUE(term_->WaitForRow(25, "ERROR : Part of the program directory could not be deleted: the item stays!"))
        << term_->Screen();
    EXPECT_EQ(Trim(term_->Row(1)), "Deleting 'Big Game'....");
    std::vector<std::string> report;
    for (int row = 3; row <= 23; row++) {
        std::string line = term_->Row(row);
        line.erase(line.find_last_not_of(' ') + 1);      // the leading blank is the report's own
        if (!line.empty()) report.push_back(line);
    }
    EXPECT_EQ(report, (std::vector<std::string>{" Deleting file C:\\GAMES\\BIG\\BIG.EXE",
                                                " Deleting file C:\\GAMES\\BIG\\LEVEL.DAT",
                                                " Skipping mount point C:\\GAMES\\BIG\\MNT",
                                                " Keeping subdirectory C:\\GAMES\\BIG"}))
        << term_->Screen();

    ASSERT_TRUE(term_->WaitForRow(1, "Program Information")) << "the item's information again\n" << term_->Screen();
    Press("q");
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    EXPECT_EQ(Trim(term_->Row(4)), "Big Game") << "the item stays on the menu";
    EXPECT_NE(drives_.Read('C', "MENU/MENULIST.DAT").find("BIG.BAT"), std::string::npos);
    EXPECT_FALSE(drives_.Exists('C', "GAMES/BIG/BIG.EXE"));
    EXPECT_TRUE(outside_->Intact()) << "what is mounted in the tree is neither entered nor deleted";
    Press("\x1b");
    EXPECT_EQ(term_->Wait(), 1);
}

}  // namespace
