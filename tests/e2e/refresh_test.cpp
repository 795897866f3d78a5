// Rebuilding the catalogue as a user does it: dospilot /R at start, and
// REFRESH MENU ITEM LIST after batch files were added and deleted, in a
// real terminal on temporary drives.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const char kRefreshed[] = "The Menu Item List has been Refreshed!";
const char kOldCatalogue[] = "Old Item\r\nOLD.BAT\r\n\r\n";

std::string RunProgFile(const std::string& desc, const std::string& drive, const std::string& dir,
                        const std::string& prog, const std::string& subMenu = "") {
    std::string text = "@ECHO OFF\r\n";
    if (!subMenu.empty()) text += "REM Sub-Menu: " + subMenu + "\r\n";
    return text + "CALL RUNPROG " + desc + " " + drive + " " + dir + " " + prog + "    ";
}

class RefreshEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY");
        std::filesystem::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        std::filesystem::permissions(drives_.Path('C', "MENU/DOSPILOT"), std::filesystem::perms::owner_all);

        Batch("GAME.BAT", RunProgFile("Game_Two", "C:", "\\GAMES\\UW2\\", "UW2", "GAMES"));
        Batch("FS.BAT", RunProgFile("Flight_Sim", "X:", "\\GAMES\\FS\\", "FS", "GAMES,FLIGHT SIMS"));
        Batch("EDIT.BAT", RunProgFile("Text_Editor", "X:", "\\EDIT\\", "EDITOR"));
        Batch("GONE.BAT", RunProgFile("Gone_Program", "C:", "\\GONE\\", "GONE"));
        Batch("LASTCHCE.BAT", RunProgFile("Last_Choice", "C:", "\\EDIT\\", "EDITOR"));
        Batch("MENU.BAT", "@ECHO OFF\r\n:loop\r\nDOSPILOT %1\r\nif errorlevel 1 goto end\r\ncall LASTCHCE\r\n");
        drives_.Write('C', "GAMES/UW2/UW2.EXE", "program");
        drives_.Write('D', "GAMES/FS/FS.COM", "program");
        drives_.Write('D', "EDIT/EDITOR.EXE", "program");
    }

    void Batch(const std::string& name, const std::string& text) { drives_.Write('C', "BATCH/" + name, text); }

    void Start(const std::vector<std::string>& args = {}) {
        std::vector<std::string> argv = {drives_.Path('C', "MENU/DOSPILOT")};
        argv.insert(argv.end(), args.begin(), args.end());
        term_ = std::make_unique<PtyTerm>(argv, std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    }

    bool OnScreen(const std::string& text) const { return term_->Screen().find(text) != std::string::npos; }

    // Rows 3 and on of the menu, trimmed, up to the last entry.
    std::vector<std::string> Entries() const {
        std::vector<std::string> entries;
        for (int row = 3; row <= 23; row++) {
            std::string text = term_->Row(row);
            size_t first = text.find_first_not_of(' ');
            if (first == std::string::npos) break;
            entries.push_back(text.substr(first, text.find_last_not_of(' ') - first + 1));
        }
        return entries;
    }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

using EntryList = std::vector<std::string>;

TEST_F(RefreshEndToEnd, RefreshAtStartListsThePresentProgramsOnly) {
    Start({"/R"});
    EXPECT_EQ((EntryList{"EXIT FROM MENU", "[  Sub-Menu GAMES  ]", "Text Editor", "EDIT SYSTEM CONFIGURATION",
                         "CREATE NEW BATCH FILE", "REFRESH MENU ITEM LIST"}),
              Entries())
        << term_->Screen();
    EXPECT_FALSE(OnScreen(kRefreshed)) << "the refresh at start waits for no key";
    EXPECT_EQ("Flight Sim\r\nFS.BAT\r\nGAMES,FLIGHT SIMS\r\nGame Two\r\nGAME.BAT\r\nGAMES\r\n"
              "Text Editor\r\nEDIT.BAT\r\n\r\n",
              drives_.Read('C', "MENU/MENULIST.DAT"));
    // A fresh installation gets its drive-search subroutine.
    EXPECT_NE(std::string::npos, drives_.Read('C', "BATCH/RUNPROG.BAT").find(":CheckD\r\n"));
    term_->Type(kEscape);
    EXPECT_EQ(1, term_->Wait());
}

TEST_F(RefreshEndToEnd, TheMenuEntryShowsAddedAndDeletedFiles) {
    Start({"/R"});
    term_->Type(kEscape);
    ASSERT_EQ(1, term_->Wait());

    Start();
    ASSERT_NE(std::string::npos, term_->Screen().find("Text Editor"));
    std::filesystem::remove(drives_.Path('C', "BATCH/EDIT.BAT"));
    Batch("NEW.BAT", RunProgFile("New_Program", "D:", "\\EDIT\\", "EDITOR"));
    term_->Type(kEnd);
    term_->Pump(0.3);
    term_->Type(kEnter);
    ASSERT_TRUE(term_->WaitFor(kRefreshed)) << term_->Screen();
    EXPECT_TRUE(term_->WaitForRow(25, "Press any key to return to menu....")) << term_->Screen();
    EXPECT_NE(std::string::npos, term_->Row(1).find("Menu Maintenance Program - "));
    EXPECT_NE(std::string::npos, term_->Row(5).find("Sorting 5 Menu Items...."));
    term_->Type(" ");
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    term_->Pump(0.3);
    EXPECT_EQ((EntryList{"EXIT FROM MENU", "[  Sub-Menu GAMES  ]", "New Program", "EDIT SYSTEM CONFIGURATION",
                         "CREATE NEW BATCH FILE", "REFRESH MENU ITEM LIST"}),
              Entries())
        << term_->Screen();
    term_->Type(kEscape);
    EXPECT_EQ(1, term_->Wait());
    EXPECT_EQ(std::string::npos, drives_.Read('C', "MENU/MENULIST.DAT").find("Text Editor"));
}

TEST_F(RefreshEndToEnd, EscapeDuringALongScanKeepsTheOldCatalogue) {
    drives_.Write('C', "MENU/MENULIST.DAT", kOldCatalogue);
    // Many files whose programs are absent: a scan long enough to be
    // interrupted, and one that would empty the menu if it completed.
    std::string padding;
    for (int i = 0; i < 20; i++) padding += "REM a comment line that the parser reads and passes over\r\n";
    for (int i = 0; i < 3000; i++) {
        char name[16];
        snprintf(name, sizeof name, "F%04d.BAT", i);
        Batch(name, padding + RunProgFile("Absent", "X:", "\\NONE\\", "NONE"));
    }
    Start();
    ASSERT_NE(std::string::npos, term_->Screen().find("Old Item"));
    term_->Type(kEnd);
    term_->Pump(0.3);
    // Enter and Escape typed together: the Escape waits in the keyboard
    // buffer and is seen before the first files are done.  The key help
    // goes for the scan and comes back with the menu.
    size_t mark = term_->Sent();
    term_->Type(std::string(kEnter) + kEscape);
    ASSERT_TRUE(term_->WaitForSent(mark, kKeyHelp)) << term_->Screen();
    ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    term_->Pump(0.3);
    EXPECT_FALSE(OnScreen(kRefreshed));
    EXPECT_EQ((EntryList{"EXIT FROM MENU", "Old Item", "EDIT SYSTEM CONFIGURATION", "CREATE NEW BATCH FILE",
                         "REFRESH MENU ITEM LIST"}),
              Entries())
        << term_->Screen();
    EXPECT_EQ(kOldCatalogue, drives_.Read('C', "MENU/MENULIST.DAT"));
    term_->Type(kEscape);
    EXPECT_EQ(1, term_->Wait());
}

}  // namespace
