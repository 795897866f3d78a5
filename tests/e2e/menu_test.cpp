// The menu program as a user meets it: the real dospilot in a terminal,
// installed in C:\MENU on temporary drives, run after run as MENU.BAT runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";

// Main menu: EXIT, [GAMES], Text Editor, Zork and the three tail entries.
// GAMES: EXIT, return, [FLIGHT SIMS], Chess, tail.  FLIGHT SIMS: EXIT, return, Flight Sim, tail.
const char kMenuList[] =
    "Text Editor\r\nEDITOR.BAT\r\n\r\n"
    "Zork\r\nZORK.BAT\r\n\r\n"
    "Flight Sim\r\nFS.BAT\r\nGAMES,FLIGHT SIMS\r\n"
    "Chess\r\nCHESS.BAT\r\nGAMES\r\n";

class MenuEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
        drives_.Write('C', "MENU/MENULIST.DAT", kMenuList);
        drives_.MakeDir('C', "BATCH");
        // Installed where the configuration and the catalogue are: the
        // program finds both through its own path.
        std::filesystem::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        std::filesystem::permissions(drives_.Path('C', "MENU/DOSPILOT"), std::filesystem::perms::owner_all);
    }

    void Start(const std::vector<std::string>& args = {}, const std::vector<std::string>& env = {}) {
        std::vector<std::string> argv = {drives_.Path('C', "MENU/DOSPILOT")};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<std::string> environment = {"HARBOURNE_DRIVES=" + drives_.DriveTable()};
        environment.insert(environment.end(), env.begin(), env.end());
        term_ = std::make_unique<PtyTerm>(argv, environment, drives_.Host('C'));
    }

    // The menu is up once the key help row is drawn.
    void StartMenu(const std::vector<std::string>& env = {}) {
        Start({}, env);
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
    }

    bool Highlighted(int row) const { return term_->Bg(40, row) == 4 && term_->Fg(40, row) == 15; }

    // A fresh menu screen throws away keys typed before it was ready, and
    // its heading can reach the terminal a moment before that; so a key is
    // typed after a short pause, as a person would.
    void Press(const std::string& key) {
        term_->Pump(0.15);
        term_->Type(key);
    }

    // Types a key and waits until the highlight is on `row`.
    bool TypeUntilHighlight(const std::string& key, int row) {
        Press(key);
        term_->WaitUntil([&] { return Highlighted(row); });
        return Highlighted(row);
    }

    // The four variables as LASTCHCE.BAT sets them, for the next run.
    std::vector<std::string> PositionFromLastChoice() {
        std::istringstream in(drives_.Read('C', "BATCH/LASTCHCE.BAT"));
        std::vector<std::string> env;
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind("set ", 0) == 0) env.push_back(line.substr(4));
        }
        return env;
    }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

TEST_F(MenuEndToEnd, MainMenuAsDrawn) {
    StartMenu();
    EXPECT_EQ(term_->Row(2).substr(0, 10), "Main Menu:");
    EXPECT_NE(term_->Row(3).find("EXIT FROM MENU"), std::string::npos);
    EXPECT_NE(term_->Row(4).find("[  Sub-Menu GAMES  ]"), std::string::npos);
    EXPECT_NE(term_->Row(5).find("Text Editor"), std::string::npos);
    EXPECT_NE(term_->Row(6).find("Zork"), std::string::npos);
    EXPECT_NE(term_->Row(7).find("EDIT SYSTEM CONFIGURATION"), std::string::npos);
    EXPECT_NE(term_->Row(9).find("REFRESH MENU ITEM LIST"), std::string::npos);
    EXPECT_TRUE(Highlighted(3)) << "white on red from column 1 to 80";
    EXPECT_EQ(term_->Bg(1, 3), 4);
    EXPECT_EQ(term_->Bg(80, 3), 4);
    EXPECT_EQ(term_->Fg(40, 4), 7);
    EXPECT_NE(term_->Bg(40, 4), 4);
    EXPECT_EQ(term_->Bg(80, 25), 1) << "the key help row is blue to the end";
    EXPECT_EQ(term_->Fg(1, 25), 15);
    Press(kEscape);
    EXPECT_EQ(term_->Wait(), 1);
}

TEST_F(MenuEndToEnd, IntoSubMenusAndBackThenAProgram) {
    StartMenu();
    ASSERT_TRUE(TypeUntilHighlight(kDown, 4));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    EXPECT_NE(term_->Row(4).find("[  Return to the Main Menu  ]"), std::string::npos);
    EXPECT_TRUE(Highlighted(4));

    ASSERT_TRUE(TypeUntilHighlight(kDown, 5));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES,FLIGHT SIMS")) << term_->Screen();
    EXPECT_NE(term_->Row(4).find("[  Return to Sub-Menu GAMES  ]"), std::string::npos);
    EXPECT_NE(term_->Row(5).find("Flight Sim"), std::string::npos);

    Press(kEscape);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES ")) << term_->Screen();
    Press(kEscape);
    ASSERT_TRUE(term_->WaitForRow(2, "Main Menu:")) << term_->Screen();
    ASSERT_TRUE(TypeUntilHighlight(kDown, 4));
    ASSERT_TRUE(TypeUntilHighlight(kDown, 5));
    Press(kEnter);
    EXPECT_EQ(term_->Wait(), 0);
    EXPECT_EQ(drives_.Read('C', "BATCH/LASTCHCE.BAT"),
              "@echo off\r\nset SMD=0\r\nset SM=\r\nset CC=2\r\nset FC=0\r\ncall EDITOR.BAT\r\n");
    EXPECT_FALSE(drives_.Exists('C', "BATCH/MENU.BAT"));
}

TEST_F(MenuEndToEnd, NextRunOpensWhereThePreviousEndedAndEscapeLeaves) {
    StartMenu();
    ASSERT_TRUE(TypeUntilHighlight(kDown, 4));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES"));
    ASSERT_TRUE(TypeUntilHighlight(kDown, 5));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES,FLIGHT SIMS"));
    ASSERT_TRUE(TypeUntilHighlight(kDown, 5));
    Press(kEnter);
    ASSERT_EQ(term_->Wait(), 0);
    EXPECT_EQ(drives_.Read('C', "BATCH/LASTCHCE.BAT"),
              "@echo off\r\nset SMD=2\r\nset SM=GAMES,FLIGHT SIMS\r\nset CC=2\r\nset FC=0\r\ncall FS.BAT\r\n");

    StartMenu(PositionFromLastChoice());
    EXPECT_EQ(term_->Row(2).substr(0, 27), "Sub-Menu: GAMES,FLIGHT SIMS");
    EXPECT_TRUE(Highlighted(5));
    EXPECT_NE(term_->Row(5).find("Flight Sim"), std::string::npos);

    Press(kEscape);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES "));
    Press(kEscape);
    ASSERT_TRUE(term_->WaitForRow(2, "Main Menu:"));
    ASSERT_TRUE(TypeUntilHighlight(kDown, 4));
    Press(kEscape);
    EXPECT_EQ(term_->Wait(), 1);
    EXPECT_EQ(drives_.Read('C', "BATCH/LASTCHCE.BAT"), "@echo off\r\nset SMD=0\r\nset SM=\r\nset CC=1\r\nset FC=0\r\n");
    EXPECT_EQ(drives_.Read('C', "BATCH/MENU.BAT"),
              "@echo off\r\n\r\nrem        Harbourne\r\n\r\n:start\r\ncls\r\ndospilot %1\r\n"
              "if not started goto nomenu\r\n"
              "if errorlevel==1 goto exitmenu\r\ncall lastchce.bat\r\nshift\r\ngoto start\r\n"
              ":exitmenu\r\nif errorlevel==2 if not errorlevel==3 goto end\r\ncall lastchce.bat\r\necho Enter MENU to return to the menu.\r\ngoto end\r\n"
              ":nomenu\r\necho The menu program DOSPILOT could not be started.\r\n:end\r\n");
}

TEST_F(MenuEndToEnd, UnknownParameterIsRefused) {
    Start({"/x"});
    EXPECT_TRUE(term_->WaitFor("Unrecognized parameter: /X")) << term_->Screen();
    EXPECT_EQ(term_->Wait(), 1);
    EXPECT_FALSE(drives_.Exists('C', "BATCH/RUNPROG.BAT")) << "nothing was read or written";
}

}  // namespace
