// The item information screen and the deletions it offers, as a user meets
// them: the real dospilot in a terminal on temporary drives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/replay.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

const char kSpace[] = " ";
const char kAltD[] = "\x1b" "d";
const char kAltE[] = "\x1b" "e";
const char kAltX[] = "\x1b" "x";
const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const char kItemKeys[] = "Alt-E:Edit Batch, Alt-D:Delete Batch, Alt-X:Delete PROGRAM, any other key:Done";

// Main menu: EXIT, [GAMES], Lost Item, Text Editor, tail.
// GAMES: EXIT, return, [FLIGHT SIMS], Big Game, Chess, tail.  FLIGHT SIMS: EXIT, return, Flight Sim, tail.
const char kMenuList[] =
    "Text Editor\r\nEDITOR.BAT\r\n\r\n"
    "Lost Item\r\nLOST.BAT\r\n\r\n"
    "Flight Sim\r\nFS.BAT\r\nGAMES,FLIGHT SIMS\r\n"
    "Big Game\r\nBIG.BAT\r\nGAMES\r\n"
    "Chess\r\nGAMES.BAT\r\nGAMES\r\n";

class ItemInfoEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
        drives_.Write('C', "MENU/MENULIST.DAT", kMenuList);
        drives_.Write('C', "BATCH/EDITOR.BAT",
                      "@ECHO OFF\r\nCD \\DOCS\r\nCALL RUNPROG Text_Editor C: \\APPS\\EDIT\\ EDIT -w notes\r\nPAUSE");
        drives_.Write('C', "BATCH/FS.BAT", "@ECHO OFF\r\nREM Sub-Menu: GAMES,FLIGHT SIMS\r\nCALL RUNPROG Flight_Sim C: \\FS\\ FS");
        drives_.Write('C', "BATCH/BIG.BAT", "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Big_Game C: \\GAMES\\BIG\\ BIG");
        drives_.Write('C', "BATCH/GAMES.BAT", "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Chess C: \\CHESS\\ CHESS");
        fs::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        fs::permissions(drives_.Path('C', "MENU/DOSPILOT"), fs::perms::owner_all);
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{drives_.Path('C', "MENU/DOSPILOT")},
                                          std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    }
    bool Highlighted(int row) const { return term_->Bg(40, row) == 4 && term_->Fg(40, row) == 15; }
    void Press(const std::string& key) {
        term_->Pump(0.15);
        term_->Type(key);
    }
    bool DownTo(int row) {
        Press(kDown);
        term_->WaitUntil([&] { return Highlighted(row); });
        return Highlighted(row);
    }
    // Space on the highlighted entry; the information screen is up.
    void OpenInfo() {
        Press(kSpace);
        ASSERT_TRUE(term_->WaitForRow(1, "Program Information")) << term_->Screen();
    }
    void CloseInfo() {
        Press("q");
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    }
    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

TEST_F(ItemInfoEndToEnd, EveryKindOfEntryIsExplained) {
    OpenInfo();                                            // EXIT FROM MENU
    EXPECT_EQ(Trim(term_->Row(3)), "Selecting this item should return you to the parent process, usually DOS!");
    EXPECT_EQ(Trim(term_->Row(25)), "Press a key to continue....");
    EXPECT_EQ(term_->Bg(80, 25), 1);
    CloseInfo();
    EXPECT_TRUE(Highlighted(3)) << "the menu as it was";

    ASSERT_TRUE(DownTo(4));                                // [  Sub-Menu GAMES  ]
    OpenInfo();
    EXPECT_EQ(Trim(term_->Row(3)), "Selecting this option will take you to a Sub-Menu of the current one,");
    EXPECT_EQ(Trim(term_->Row(4)), "namely GAMES.");
    CloseInfo();

    ASSERT_TRUE(DownTo(5));                                // Lost Item: no batch file
    OpenInfo();
    EXPECT_EQ(Trim(term_->Row(3)), "Batch file name     : LOST.BAT");
    EXPECT_EQ(Trim(term_->Row(22)), "C:\\BATCH\\LOST.BAT is not a RunProg batch file!");
    EXPECT_EQ(Trim(term_->Row(23)), "No further information is available.");
    EXPECT_EQ(Trim(term_->Row(25)), kItemKeys);
    Press(kAltD);
    EXPECT_TRUE(term_->WaitForRow(25, "ERROR : The batch file could not be read and cannot be Deleted!"))
        << term_->Screen();
    EXPECT_TRUE(term_->WaitForRow(25, kItemKeys, 6)) << "the screen again after the error";
    Press(kAltE);
    EXPECT_TRUE(term_->WaitForRow(25, "ERROR : The batch file could not be read and cannot be editted!"))
        << term_->Screen();
    EXPECT_TRUE(term_->WaitForRow(25, kItemKeys, 6)) << "the screen again after the error";
    EXPECT_EQ(Trim(term_->Row(22)), "C:\\BATCH\\LOST.BAT is not a RunProg batch file!");
    CloseInfo();

    ASSERT_TRUE(DownTo(6));                                // Text Editor
    OpenInfo();
    EXPECT_EQ(Trim(term_->Row(5)), "Program Description : Text Editor");
    EXPECT_EQ(Trim(term_->Row(7)), "Program drive       : C:");
    EXPECT_EQ(Trim(term_->Row(9)), "Program path        : \\APPS\\EDIT\\");
    EXPECT_EQ(Trim(term_->Row(11)), "Program executable  : EDIT");
    EXPECT_EQ(Trim(term_->Row(14)), "Argument #1         : -w");
    EXPECT_EQ(Trim(term_->Row(15)), "Argument #2         : notes");
    EXPECT_EQ(Trim(term_->Row(19)), "Pre-execute command : CD \\DOCS");
    EXPECT_EQ(Trim(term_->Row(21)), "Post-execute command: PAUSE");
    EXPECT_EQ(Trim(term_->Row(23)), "The program is displayed in the Main Menu");
    EXPECT_EQ(term_->Fg(2, 7), 7);
    EXPECT_EQ(term_->Fg(24, 7), 15);
    CloseInfo();

    Press("\x1b[A");
    Press("\x1b[A");
    term_->WaitUntil([&] { return Highlighted(4); });
    Press("\r");                                           // into GAMES
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    term_->WaitUntil([&] { return Highlighted(4); });
    OpenInfo();                                            // its return entry
    EXPECT_EQ(Trim(term_->Row(3)), "Selecting this option will take you back to the Main Menu.");
    CloseInfo();
    EXPECT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES"));
}

TEST_F(ItemInfoEndToEnd, AltDAnsweredNThenY) {
    ASSERT_TRUE(DownTo(4));
    ASSERT_TRUE(DownTo(5));
    ASSERT_TRUE(DownTo(6));                                // Text Editor
    OpenInfo();
    Press(kAltD);
    ASSERT_TRUE(term_->WaitForRow(25, "Delete batch file 'C:\\BATCH\\EDITOR.BAT' [Y/N]? ")) << term_->Screen();
    EXPECT_EQ(term_->Bg(80, 25), 4);
    Press("n");
    ASSERT_TRUE(term_->WaitForRow(25, kItemKeys)) << "back on the information screen";
    EXPECT_EQ(Trim(term_->Row(1)), "Program Information");
    EXPECT_TRUE(drives_.Exists('C', "BATCH/EDITOR.BAT"));

    Press(kAltD);
    ASSERT_TRUE(term_->WaitForRow(25, "Delete batch file")) << term_->Screen();
    Press("y");
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    EXPECT_FALSE(drives_.Exists('C', "BATCH/EDITOR.BAT"));
    EXPECT_EQ(drives_.Read('C', "MENU/MENULIST.DAT").find("EDITOR.BAT"), std::string::npos);
    EXPECT_EQ(Trim(term_->Row(6)), "EDIT SYSTEM CONFIGURATION") << "the entry that followed, highlighted";
    EXPECT_TRUE(Highlighted(6));
    Press("\x1b");
    EXPECT_EQ(term_->Wait(), 1);
}

TEST_F(ItemInfoEndToEnd, AltXDeletesALargeTreeWithItsReportAndLeavesWhatLiesOutside) {
    std::string outside = drives_.Root() + "/outside";
    fs::create_directories(outside);
    std::ofstream(outside + "/KEEP.TXT") << "keep";
    for (int i = 0; i < 24; i++) drives_.Write('C', "GAMES/BIG/LEVEL" + std::to_string(i) + ".DAT", "x");
    drives_.Write('C', "GAMES/BIG/SAVES/.hidden", "x");
    drives_.Write('C', "GAMES/BIG/SAVES/SLOT1.SAV", "x");
    drives_.Write('C', "GAMES/BIG/LOCKED.CFG", "x");
    fs::permissions(drives_.Path('C', "GAMES/BIG/LOCKED.CFG"), fs::perms::owner_read);
    fs::create_directory_symlink(outside, drives_.Path('C', "GAMES/BIG/OUTSIDE"));

    ASSERT_TRUE(DownTo(4));
    Press("\r");
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    term_->WaitUntil([&] { return Highlighted(4); });
    ASSERT_TRUE(DownTo(5));
    ASSERT_TRUE(DownTo(6));                                // Big Game
    OpenInfo();
    Press(kAltX);
    ASSERT_TRUE(term_->WaitForRow(25, "Remove directory 'C:\\GAMES\\BIG\\' [Y/N]? ")) << term_->Screen();
    Press("y");
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    EXPECT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES"));
    EXPECT_EQ(Trim(term_->Row(6)), "Chess");

    EXPECT_TRUE(fs::exists(outside + "/KEEP.TXT")) << "the link was removed, never followed";
    EXPECT_FALSE(fs::is_symlink(drives_.Path('C', "GAMES/BIG/OUTSIDE")));
    EXPECT_FALSE(drives_.Exists('C', "GAMES/BIG/LOCKED.CFG"));
    EXPECT_FALSE(drives_.Exists('C', "GAMES/BIG/LEVEL0.DAT"));
    EXPECT_FALSE(drives_.Exists('C', "GAMES/BIG/SAVES/SLOT1.SAV"));
    EXPECT_TRUE(drives_.Exists('C', "GAMES/BIG/SAVES/.hidden"));
    EXPECT_TRUE(drives_.Exists('C', "BATCH/BIG.BAT"));
    EXPECT_EQ(drives_.Read('C', "MENU/MENULIST.DAT").find("BIG.BAT"), std::string::npos);

    // The report as it stood when the last line was written: 29 lines have
    // scrolled through the 21 rows of the window, the title and
    // "Please wait" stayed.  The hidden file keeps its directory and the
    // tree's own, and the item goes all the same: all went that may go.
    Replay replay(term_->RawOutput());
    ASSERT_TRUE(replay.RunUntil([](const Replay& r) {
        return Trim(r.Row(23)) == "Keeping subdirectory C:\\GAMES\\BIG";
    })) << "the last report line reached row 23";
    EXPECT_EQ(Trim(replay.Row(1)), "Deleting 'Big Game'....");
    EXPECT_EQ(Trim(replay.Row(25)), "Please wait");
    for (int row = 3; row <= 22; row++) {
        std::string line = replay.Row(row);
        bool file = line.rfind(" Deleting file C:\\GAMES\\BIG\\", 0) == 0;
        bool saves = Trim(line) == "Keeping subdirectory C:\\GAMES\\BIG\\SAVES";
        EXPECT_TRUE(file || saves) << row << ": " << line;
    }
    EXPECT_EQ(Trim(replay.Row(24)), "");
}

TEST_F(ItemInfoEndToEnd, AltERenamesGamesToPlay) {
    ASSERT_TRUE(DownTo(4));
    Press("\r");
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    term_->WaitUntil([&] { return Highlighted(4); });
    ASSERT_TRUE(DownTo(5));
    ASSERT_TRUE(DownTo(6));
    ASSERT_TRUE(DownTo(7));                                // Chess, in GAMES.BAT
    OpenInfo();
    EXPECT_EQ(Trim(term_->Row(3)), "Batch file name     : GAMES.BAT");
    Press(kAltE);
    ASSERT_TRUE(term_->WaitForRow(1, "Edit/Rename an existing batch file")) << term_->Screen();
    ASSERT_TRUE(term_->WaitFor("GAMES")) << term_->Screen();
    // The name field first, the cursor on its first character: five Dels,
    // the new name, then Tab through the fields and Enter in the last one.
    // Typed in groups: the keyboard buffer holds 15 keys, as the BIOS one does.
    Press("\x1b[3~\x1b[3~\x1b[3~\x1b[3~\x1b[3~PLAY");
    ASSERT_TRUE(term_->WaitForRow(2, " Batch file name     : PLAY ")) << term_->Screen();
    Press("\t\t\t\t\t\t\t\t\t\t\t\r");
    ASSERT_TRUE(term_->WaitForRow(25, "Are these values correct [Y/N]? ")) << term_->Screen();
    Press("y");
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    EXPECT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES"));
    EXPECT_FALSE(drives_.Exists('C', "BATCH/GAMES.BAT"));
    // Only the name changed: the lines are those of the old file, unchanged.
    EXPECT_EQ(drives_.Read('C', "BATCH/PLAY.BAT"), "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Chess C: \\CHESS\\ CHESS");
    std::string list = drives_.Read('C', "MENU/MENULIST.DAT");
    EXPECT_NE(list.find("Chess\r\nPLAY.BAT\r\nGAMES\r\n"), std::string::npos) << list;
    EXPECT_EQ(list.find("GAMES.BAT"), std::string::npos) << list;
    EXPECT_TRUE(Highlighted(7)) << "the highlight stays where it was";
    OpenInfo();
    EXPECT_EQ(Trim(term_->Row(3)), "Batch file name     : PLAY.BAT");
    CloseInfo();
}

TEST_F(ItemInfoEndToEnd, DeletingTheLastItemOfASubMenuClimbs) {
    ASSERT_TRUE(DownTo(4));
    Press("\r");
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    term_->WaitUntil([&] { return Highlighted(4); });
    ASSERT_TRUE(DownTo(5));
    Press("\r");
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES,FLIGHT SIMS")) << term_->Screen();
    term_->WaitUntil([&] { return Highlighted(4); });
    ASSERT_TRUE(DownTo(5));                                // Flight Sim, the only item
    OpenInfo();
    Press(kAltD);
    ASSERT_TRUE(term_->WaitForRow(25, "Delete batch file 'C:\\BATCH\\FS.BAT' [Y/N]? ")) << term_->Screen();
    Press("Y");
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    EXPECT_EQ(Trim(term_->Row(2)), "Sub-Menu: GAMES");
    EXPECT_EQ(Trim(term_->Row(5)), "Big Game") << "the FLIGHT SIMS entry has gone";
    EXPECT_EQ(term_->Screen().find("FLIGHT SIMS"), std::string::npos);
}

}  // namespace
