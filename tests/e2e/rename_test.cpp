// A rename with Alt-E stopped at the moment that matters: the new batch
// file is written and the menu waits for the update lock of MENULIST.DAT,
// which the test holds.  Killed there, or left to meet a full disk there,
// the old file is still on disk and the catalogue names it.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/filelock.h"
#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/smalldisk.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const char kAltE[] = "\x1b" "e";
const char kDel[] = "\x1b[3~";
const char kAlphaFile[] = "@ECHO OFF\r\nset MODE=FAST\r\nCALL RUNPROG Alpha C: \\ALPHA\\ ALPHA    \r\npause";
const char kMenuList[] = "Alpha\r\nALPHA.BAT\r\n\r\n";

class RenameStopped : public ::testing::Test {
protected:
    TempDrives drives{"C"};
    std::unique_ptr<SmallDisk> disk;
    std::unique_ptr<PtyTerm> term;
    int lock = -1;

    void TearDown() override { UnlockUpdates(lock); }

    void Install(bool smallDisk) {
        if (smallDisk) disk = std::make_unique<SmallDisk>(drives.Host('C'), 512);
        drives.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
        drives.Write('C', "MENU/MENULIST.DAT", kMenuList);
        drives.Write('C', "BATCH/ALPHA.BAT", kAlphaFile);
        drives.Write('C', "BATCH/RUNPROG.BAT", "@ECHO OFF\r\n");
        fs::create_symlink(BuiltProgram("dospilot"), drives.Path('C', "MENU/DOSPILOT"));
    }

    // ALPHA renamed to ALPHA2 in the form and accepted, while the test
    // holds the lock: the menu stops before MENULIST.DAT.
    void RenameUntilTheLock() {
        lock = LockUpdates("C:\\MENU\\MENULIST.DAT");
        ASSERT_GE(lock, 0);
        term = std::make_unique<PtyTerm>(std::vector<std::string>{drives.Path('C', "MENU/DOSPILOT")},
                                         std::vector<std::string>{"HARBOURNE_DRIVES=" + drives.DriveTable()},
                                         drives.Host('C'));
        ASSERT_TRUE(term->WaitForRow(25, kKeyHelp)) << term->Screen();
        term->Type(kDown);
        ASSERT_TRUE(term->WaitUntil([&] { return MenuHighlightRow(*term) == 4; })) << term->Screen();
        term->Type(" ");
        ASSERT_TRUE(term->WaitForRow(1, "Program Information")) << term->Screen();
        term->Type(kAltE);
        ASSERT_TRUE(term->WaitForRow(1, "Edit/Rename an existing batch file")) << term->Screen();
        term->Type(std::string(kEnd) + "2");
        ASSERT_TRUE(term->WaitForRow(2, " Batch file name     : ALPHA2")) << term->Screen();
        term->Type("\t\t\t\t\t\t\t\t\t\t\t\r");
        ASSERT_TRUE(term->WaitForRow(25, "Are these values correct [Y/N]? ")) << term->Screen();
        term->Type("y");
        ASSERT_TRUE(term->WaitUntil([&] { return drives.Exists('C', "BATCH/ALPHA2.BAT"); })) << term->Screen();
        term->Pump(0.3);
    }
};

TEST_F(RenameStopped, KilledBeforeMenuListTheOldFileAndItsItemStay) {
    Install(false);
    ASSERT_NO_FATAL_FAILURE(RenameUntilTheLock());
    term->Signal(SIGKILL);
    EXPECT_EQ(term->Wait(), 128 + SIGKILL);
    EXPECT_EQ(drives.Read('C', "BATCH/ALPHA.BAT"), kAlphaFile);
    EXPECT_EQ(drives.Read('C', "BATCH/ALPHA2.BAT"), kAlphaFile);
    EXPECT_EQ(drives.Read('C', "MENU/MENULIST.DAT"), kMenuList);
}

TEST_F(RenameStopped, AFullDiskAtMenuListKeepsTheOldFileAndSaysSo) {
    Install(true);
    if (!disk->Mounted()) GTEST_SKIP() << disk->Why();
    ASSERT_NO_FATAL_FAILURE(RenameUntilTheLock());
    disk->Fill();
    UnlockUpdates(lock);
    lock = -1;
    EXPECT_EQ(term->Wait(), 1);
    // Written at the cursor after the form's last row, so it runs on.
    std::string rows;
    for (int row = 1; row <= 25; ++row) rows += term->Row(row);
    EXPECT_NE(rows.find("Cannot create C:\\MENU\\MENULIST.DAT"), std::string::npos) << term->Screen();
    EXPECT_EQ(drives.Read('C', "BATCH/ALPHA.BAT"), kAlphaFile);
    EXPECT_EQ(drives.Read('C', "MENU/MENULIST.DAT"), kMenuList);
}

}  // namespace
