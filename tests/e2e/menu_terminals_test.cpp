// The menu on the terminals people have: every screen on 80x24, a larger
// terminal with nothing drawn beside the screen, the mouse, Ctrl-Z on each
// screen, a slow link under the screen saver, a terminal that cannot show
// a screen.  The real dospilot in a pseudo-terminal on temporary drives.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/keys.h"
#include "tests/support/menutexts.h"
#include "tests/support/pty.h"
#include "tests/support/replay.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

// Main menu: EXIT, [GAMES], Text Editor, tail (rows 3 to 8).
// GAMES: EXIT, return, Big Game, Chess, tail.
const char kMenuList[] =
    "Text Editor\r\nEDITOR.BAT\r\n\r\n"
    "Big Game\r\nBIG.BAT\r\nGAMES\r\n"
    "Chess\r\nCHESS.BAT\r\nGAMES\r\n";

struct RowText {
    int row;                // on the terminal
    std::string text;       // what it begins with, blanks around it trimmed
};

class MenuTerminals : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
        drives_.Write('C', "MENU/MENULIST.DAT", kMenuList);
        drives_.Write('C', "BATCH/EDITOR.BAT", "@ECHO OFF\r\nCALL RUNPROG Text_Editor C: \\APPS\\EDIT\\ EDIT -w\r\n");
        drives_.Write('C', "BATCH/BIG.BAT", "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Big_Game C: \\GAMES\\BIG\\ BIG");
        drives_.Write('C', "BATCH/CHESS.BAT", "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Chess C: \\CHESS\\ CHESS");
        fs::copy_file(BuiltProgram("dospilot"), drives_.Path('C', "MENU/DOSPILOT"));
        fs::permissions(drives_.Path('C', "MENU/DOSPILOT"), fs::perms::owner_all);
    }
    // The menu on a terminal of cols x rows; the saver off unless `saver`
    // gives its idle time.
    void Start(int cols, int rows, const std::string& saver = "off", const std::vector<std::string>& env = {}) {
        std::vector<std::string> all = {"HARBOURNE_DRIVES=" + drives_.DriveTable(), "HARBOURNE_SAVER=" + saver};
        all.insert(all.end(), env.begin(), env.end());
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{drives_.Path('C', "MENU/DOSPILOT")}, all,
                                          drives_.Host('C'), cols, rows);
        left_ = (cols - 80) / 2;
        top_ = rows > 25 ? (rows - 25) / 2 : 0;
    }
    // Text on the screen's own row and column, wherever the screen stands.
    std::string ScreenRow(int termRow) const { return term_->Row(termRow + top_).substr(left_, 80); }
    bool Shows(const RowText& r) const { return Trim(ScreenRow(r.row)).rfind(r.text, 0) == 0; }
    // Waits for the first row of the table, then checks them all.
    void ExpectRows(const char* screen, const std::vector<RowText>& rows) {
        SCOPED_TRACE(screen);
        ASSERT_TRUE(term_->WaitUntil([&] { return Shows(rows.front()); }, 10)) << term_->Screen();
        term_->Pump(0.1);
        for (const RowText& r : rows) EXPECT_TRUE(Shows(r)) << "row " << r.row << ": " << r.text << "\n" << term_->Screen();
    }
    // The menu throws away keys typed before it is ready; a person pauses.
    void Press(const std::string& keys) {
        term_->Pump(0.15);
        term_->Type(keys);
    }
    int HighlightRow() const {
        for (int row = 3; row <= 23; row++)
            if (term_->Bg(left_ + 40, row + top_) == 4) return row;
        return 0;
    }
    bool WaitForHighlight(int row) {
        return term_->WaitUntil([&] { return HighlightRow() == row; }, 10);
    }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
    int left_ = 0, top_ = 0;
};

// 80x24: each screen gives up a row it leaves blank, and everything it
// shows is there: the menu its row 24, the find line the key help while it
// is open, the forms a blank row near their top, the saver its empty row 25.
TEST_F(MenuTerminals, EveryScreenIsWholeOnTwentyFourRows) {
    Start(80, 24);
    const std::vector<RowText> menu = {{24, kMenuKeyHelp}, {2, "Main Menu:"}, {3, "EXIT FROM MENU"},
                                       {4, "[  Sub-Menu GAMES  ]"}, {8, "REFRESH MENU ITEM LIST"}};
    ExpectRows("the menu", menu);
    EXPECT_EQ(term_->Bg(1, 1), 1) << "the info line";

    Press("/");
    ExpectRows("the find line", {{24, "Find:"}, {2, "Find in all menus:"}, {3, "Big Game"}, {5, "Text Editor"}});
    EXPECT_EQ(term_->Screen().find("<SPACE> for info"), std::string::npos) << "the key help gives way";
    Press(kEscape);
    ExpectRows("the menu again", menu);

    Press(kDown);
    Press(kDown);
    ASSERT_TRUE(WaitForHighlight(5));
    Press(" ");
    ExpectRows("the information screen", {{24, kItemInfoKeys}, {1, "Program Information"},
                                          {3, "Batch file name     : EDITOR.BAT"},
                                          {23, "The program is displayed in the Main Menu"}});
    Press("\x1b" "e");
    ExpectRows("the batch form", {{24, kFormKeyLine}, {1, "Edit/Rename an existing batch file"},
                                  {2, "Batch file name     : EDITOR"}, {3, "Program description : Text Editor"},
                                  {11, "Arguments passed to the executable by the batch file:"},
                                  {12, "Argument #1         : -w"}, {21, "Program Sub-Menu(s) :"},
                                  {23, "NOTES:  Do not enter an extension"}});
    EXPECT_EQ(term_->CursorRow(), 2);
    EXPECT_EQ(term_->CursorCol(), 24);
    Press(kEscape);
    ExpectRows("its question", {{24, "Do you want to abandon changes to batch file [Y/N]?"}});
    Press("y");
    ExpectRows("the information screen again", {{24, kItemInfoKeys}});
    Press("q");
    ExpectRows("the menu again", menu);

    Press(kEnd);
    Press(kUp);
    Press(kUp);
    ASSERT_TRUE(WaitForHighlight(6));
    Press(kEnter);
    ExpectRows("the configuration form", {{24, kFormKeyLine}, {1, "Edit the current system configuration"},
                                          {2, "Batch file path     : C:\\BATCH\\"},
                                          {5, "All allowed drives  : ABCD"},
                                          {14, "Omit absent programs: N"},
                                          {23, "NOTES:  The Path must begin AND END with"}});
    EXPECT_EQ(term_->CursorRow(), 2);
    Press(kEscape);
    ExpectRows("its question", {{24, "Do you want to abandon changes to the configuration file [Y/N]?"}});
    Press("y");
    ExpectRows("the menu again", menu);

    Press(kEnd);
    ASSERT_TRUE(WaitForHighlight(8));
    Press(kEnter);
    ExpectRows("the refresh", {{24, "Press any key to return to menu...."}, {1, "Menu Maintenance Program"},
                               {3, "Scanning existing batch files...."}, {13, "The Menu Item List has been Refreshed!"}});
    Press("x");
    ExpectRows("the menu again", menu);
    Press(kEscape);
    EXPECT_EQ(term_->Wait(), 1);
}

// The saver's 24 rows of text on 80x24, and the menu whole again after it.
TEST_F(MenuTerminals, TheSaverFillsTwentyFourRows) {
    Start(80, 24, "1");
    ASSERT_TRUE(term_->WaitForRow(24, kMenuKeyHelp)) << term_->Screen();
    ASSERT_TRUE(term_->WaitUntil([&] { return term_->Bg(1, 1) != 1 && Trim(term_->Row(24)) != ""; }, 10))
        << term_->Screen();
    term_->Pump(0.3);
    for (int row = 1; row <= 24; row++) EXPECT_NE(Trim(term_->Row(row)), "") << row << "\n" << term_->Screen();
    Press(" ");
    ExpectRows("the menu again", {{24, kMenuKeyHelp}, {2, "Main Menu:"}, {3, "EXIT FROM MENU"}});
    Press(kEscape);
    EXPECT_EQ(term_->Wait(), 1);
}

// The deletion report on 80x24: the title, the window of report lines and
// "Please wait" all on the terminal.
TEST_F(MenuTerminals, TheDeletionReportIsWholeOnTwentyFourRows) {
    for (int i = 0; i < 30; i++) drives_.Write('C', "GAMES/BIG/LEVEL" + std::to_string(i) + ".DAT", "x");
    Start(80, 24);
    ASSERT_TRUE(term_->WaitForRow(24, kMenuKeyHelp)) << term_->Screen();
    Press(kDown);
    ASSERT_TRUE(WaitForHighlight(4));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    Press(kDown);
    ASSERT_TRUE(WaitForHighlight(5));                    // Big Game
    Press(" ");
    ASSERT_TRUE(term_->WaitForRow(24, kItemInfoKeys)) << term_->Screen();
    Press("\x1b" "x");
    ASSERT_TRUE(term_->WaitForRow(24, "Remove directory 'C:\\GAMES\\BIG\\' [Y/N]? ")) << term_->Screen();
    Press("y");
    ASSERT_TRUE(term_->WaitForRow(24, kMenuKeyHelp)) << term_->Screen();
    Replay replay(term_->RawOutput(), 80, 24);
    ASSERT_TRUE(replay.RunUntil([](const Replay& r) { return Trim(r.Row(23)).rfind("Deleting file", 0) == 0; }))
        << "the report filled its window";
    EXPECT_EQ(Trim(replay.Row(1)), "Deleting 'Big Game'....");
    EXPECT_EQ(Trim(replay.Row(3)).rfind("Deleting file C:\\GAMES\\BIG\\", 0), 0u);
    EXPECT_EQ(Trim(replay.Row(24)), "Please wait");
    Press(kEscape);
    Press(kEscape);
    EXPECT_EQ(term_->Wait(), 1);
}

// Larger terminals: the screen in the middle, and nothing drawn beside it
// by any screen, the saver's moving rows included.
TEST_F(MenuTerminals, OnALargerTerminalNothingIsDrawnBesideTheScreen) {
    Start(120, 40, "2");   // 1 to 2 s: the saver counts in calendar seconds
    term_->WatchOutside(20, 7, 80, 25);
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(25)) == kMenuKeyHelp; })) << term_->Screen();
    EXPECT_EQ(Trim(ScreenRow(3)), "EXIT FROM MENU");
    ASSERT_TRUE(term_->WaitUntil([&] { return term_->Bg(21, 8) != 1; }, 10)) << "the saver\n" << term_->Screen();
    term_->Pump(1.5);
    Press(" ");
    ASSERT_TRUE(term_->WaitUntil([&] { return term_->Bg(21, 8) == 1; }, 10)) << term_->Screen();
    for (const char* key : {kDown, kDown, "/", "b", kEscape, " ", "q", kEnd}) Press(key);
    ASSERT_TRUE(WaitForHighlight(8)) << term_->Screen();
    EXPECT_EQ(term_->CellsDrawnOutside(), 0) << term_->FirstDrawnOutside() << "\n" << term_->Screen();
    Press(kEscape);
    EXPECT_EQ(term_->Wait(), 1);
}

// SGR mouse reports at the terminal's cell: the screen stands 10 columns
// and 2 rows in on 100x30.
std::string Click(int screenCol, int screenRow, bool down = true) {
    return "\x1b[<0;" + std::to_string(screenCol + 10) + ";" + std::to_string(screenRow + 2) + (down ? "M" : "m");
}
std::string ClickUp(int col, int row) { return Click(col, row) + Click(col, row, false); }
std::string Wheel(bool down) { return std::string("\x1b[<") + (down ? "65" : "64") + ";50;12M"; }

TEST_F(MenuTerminals, TheMouseHighlightsAndRunsEntriesAndResults) {
    Start(100, 30);
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(25)) == kMenuKeyHelp; })) << term_->Screen();
    const struct { const char* what; std::string bytes; int highlight; } moves[] = {
        {"a click highlights", ClickUp(40, 5), 5},
        {"the wheel moves three down", Wheel(true), 8},
        {"and stops at the end", Wheel(true), 8},
        {"three up", Wheel(false), 5},
        {"a click beside the list", ClickUp(40, 24), 5},
        {"a click on another entry", ClickUp(40, 4), 4},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        Press(m.bytes);
        EXPECT_TRUE(WaitForHighlight(m.highlight)) << term_->Screen();
    }
    term_->Pump(0.6);                                   // no double click
    Press(ClickUp(40, 4));                              // the highlighted sub-menu entry: opened
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(2)) == "Sub-Menu: GAMES"; })) << term_->Screen();
    ASSERT_TRUE(WaitForHighlight(4));
    Press(ClickUp(40, 6) + ClickUp(40, 6));             // a double click on Chess runs it
    EXPECT_EQ(term_->Wait(), 0) << term_->Screen();
    EXPECT_NE(drives_.Read('C', "BATCH/LASTCHCE.BAT").find("call CHESS.BAT"), std::string::npos)
        << drives_.Read('C', "BATCH/LASTCHCE.BAT");

    Start(100, 30);
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(25)) == kMenuKeyHelp; })) << term_->Screen();
    Press("/");
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(24)) == "Find:"; })) << term_->Screen();
    Press(ClickUp(10, 4));                              // Chess, under Big Game
    ASSERT_TRUE(term_->WaitUntil([&] { return term_->Bg(12, 6) == 4; })) << term_->Screen();
    Press(ClickUp(10, 4));                              // chosen as Enter does
    EXPECT_EQ(term_->Wait(), 0) << term_->Screen();
    EXPECT_NE(drives_.Read('C', "BATCH/LASTCHCE.BAT").find("set SM=GAMES\r\nset CC=3\r\nset FC=0\r\ncall CHESS.BAT"),
              std::string::npos)
        << "as if chosen in its sub-menu: " << drives_.Read('C', "BATCH/LASTCHCE.BAT");
}

// In a form a click puts the cursor into the field clicked, at the
// character clicked; on the information screen a click closes it and the
// wheel does not.
TEST_F(MenuTerminals, TheMouseMovesBetweenFieldsAndClosesTheInformationScreen) {
    Start(100, 30);
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(25)) == kMenuKeyHelp; })) << term_->Screen();
    Press(kEnd);
    Press(kUp);
    Press(kUp);
    ASSERT_TRUE(WaitForHighlight(6));
    Press(kEnter);
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(24)).rfind("NOTES:  The Path", 0) == 0; }))
        << term_->Screen();
    const struct { const char* what; std::string bytes; int col, row; const char* note; } clicks[] = {
        {"into the search drives, behind C", ClickUp(25, 9), 25, 9, "NOTES:  Any subset of the Full Drive List"},
        {"past the end of the drives", ClickUp(60, 6), 28, 6, "NOTES:  Select from the legal system drives"},
        {"on a row with no field", ClickUp(40, 20), 28, 6, "NOTES:  Select from the legal system drives"},
        {"within the field", ClickUp(26, 6), 26, 6, "NOTES:  Select from the legal system drives"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.what);
        Press(c.bytes);
        EXPECT_TRUE(term_->WaitUntil([&] {
            return term_->CursorCol() == c.col + 10 && term_->CursorRow() == c.row + 2 &&
                   Trim(ScreenRow(24)).rfind(c.note, 0) == 0;
        }, 10)) << term_->CursorCol() << "," << term_->CursorRow() << "\n" << term_->Screen();
    }
    Press("a");                                         // typed where the cursor stands
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(6)) == "All allowed drives  : ABaCD"; })) << term_->Screen();
    Press(kEscape);
    Press("y");
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(25)) == kMenuKeyHelp; })) << term_->Screen();

    Press(" ");
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(1)) == "Program Information"; })) << term_->Screen();
    Press(Wheel(true));
    term_->Pump(0.3);
    EXPECT_EQ(Trim(ScreenRow(1)), "Program Information") << "the wheel leaves it open";
    Press(ClickUp(40, 12));
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(ScreenRow(25)) == kMenuKeyHelp; })) << "a click closes it";
    Press(kEscape);
    EXPECT_EQ(term_->Wait(), 1);
}

// Ctrl-Z on the menu, a form and the information screen stops the menu as
// SIGTSTP does; fg brings the screen back whole, raw keys and all.
TEST_F(MenuTerminals, CtrlZStopsEveryScreenAndFgBringsItBack) {
    const struct {
        const char* what;
        std::vector<std::string> keys, out;   // to the screen, and from it out of the menu
        int row;
        std::string shown;
    } screens[] = {
        {"the menu", {}, {kEscape}, 25, kMenuKeyHelp},
        {"the configuration form", {kEnd, kUp, kUp, kEnter}, {kEscape, "y", kEscape}, 25, kFormKeyLine},
        {"the information screen", {kDown, kDown, " "}, {"q", kEscape}, 25, kItemInfoKeys},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.what);
        term_ = std::make_unique<PtyTerm>(
            std::vector<std::string>{"/bin/sh", "-mc", "\"$0\"; echo STOPPED; read x; fg >/dev/null; echo \"ENDED $?\"; read x",
                                     drives_.Path('C', "MENU/DOSPILOT")},
            std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable(), "HARBOURNE_SAVER=off"}, drives_.Host('C'));
        ASSERT_TRUE(term_->WaitForRow(25, kMenuKeyHelp)) << term_->Screen();
        for (const std::string& k : s.keys) Press(k);
        ASSERT_TRUE(term_->WaitForRow(s.row, s.shown)) << term_->Screen();
        Press("\x1a");
        ASSERT_TRUE(term_->WaitFor("STOPPED", 10)) << term_->Screen();
        EXPECT_TRUE(term_->EchoOn());
        EXPECT_TRUE(term_->CursorVisible());
        term_->Type("\r");
        ASSERT_TRUE(term_->WaitUntil([&] { return term_->Screen().find("STOPPED") == std::string::npos; }, 10))
            << term_->Screen();
        EXPECT_TRUE(term_->WaitForRow(s.row, s.shown)) << term_->Screen();
        EXPECT_FALSE(term_->EchoOn());
        for (const std::string& k : s.out) Press(k);
        EXPECT_TRUE(term_->WaitFor("ENDED 1")) << term_->Screen();
    }
}

// 960 bytes a second under the saver, which would send about 16 KB a
// second: the key that ends it brings the menu back within two seconds'
// worth of bytes.
TEST_F(MenuTerminals, OnASlowLinkTheMenuComesBackFromTheSaverWithinTwoSeconds) {
    const int kRate = 960;
    Start(80, 25, "2");
    term_->SetReadRate(kRate);
    ASSERT_TRUE(term_->WaitForRow(25, kMenuKeyHelp, 30)) << term_->Screen();
    ASSERT_TRUE(term_->WaitUntil([&] { return term_->Bg(1, 1) != 1; }, 30)) << "the saver\n" << term_->Screen();
    term_->Pump(5.0);
    size_t mark = term_->Sent();
    term_->Type(" ");
    ASSERT_TRUE(term_->WaitForSent(mark, "<ESCAPE> to exit", 30)) << term_->Screen();
    size_t bytes = term_->RawOutput().find("<ESCAPE> to exit", mark) - mark;
    EXPECT_LT(bytes, 2u * kRate) << "bytes before the menu was back";
    std::printf("at %d B/s: %zu bytes from the key to the menu's key help\n", kRate, bytes);
    term_->SetReadRate(0);
    Press(kEscape);                                     // the saver may have come back
    Press(kEscape);
    EXPECT_EQ(term_->Wait(), 1);
}

TEST_F(MenuTerminals, ATerminalThatCannotPlaceTheCursorGetsOneLine) {
    Start(80, 25, "off", {"TERM=dumb"});
    EXPECT_EQ(term_->Wait(), 1);
    EXPECT_EQ(Trim(term_->Row(1)), "This terminal (TERM=dumb) cannot place the cursor or clear the screen.");
    EXPECT_EQ(term_->RawOutput().find('\x1b'), std::string::npos);
}

}  // namespace
