// The whole system in a pseudo-terminal: the interpreter, the menu program,
// the batch files between them and the demo drives, as a user sees them.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/handoff.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

const char* const kDown = "\033[B";
const char* const kUp = "\033[A";
const char* const kEscape = "\033";

std::string Highlighted(const PtyTerm& t) {
    int row = MenuHighlightRow(t);
    return row ? Trim(t.Row(row)) : "";
}

// Moves the highlight with `key` until it is on the entry that contains
// `text`.
bool MoveTo(PtyTerm& t, const std::string& text, const char* key = kDown) {
    for (int i = 0; i < 30; ++i) {
        t.WaitUntil([&] { return MenuHighlightRow(t) != 0; });
        if (Highlighted(t).find(text) != std::string::npos) return true;
        int before = MenuHighlightRow(t);
        t.Type(key);
        t.WaitUntil([&] { return MenuHighlightRow(t) != before; });
    }
    return false;
}

class SystemTest : public ::testing::Test {
protected:
    TempDrives drives{"CD"};

    void MakeDemoDrives() {
        std::string cmd = std::string("BUILD_DIR='") + HARBOURNE_BIN_DIR + "' '" + HARBOURNE_SOURCE_DIR +
                          "/scripts/demo' --make-drives '" + drives.Root() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // The prompt line is back: the interpreter waits for a command.
    static bool AtPrompt(PtyTerm& t, const std::string& prompt = "C:\\>") {
        for (int i = 0; i < 100; ++i) {
            if (t.Row(t.CursorRow()).rfind(prompt, 0) == 0 &&
                t.CursorCol() == static_cast<int>(prompt.size()) + 1)
                return true;
            t.Pump(0.1);
        }
        return false;
    }
};

}  // namespace

TEST_F(SystemTest, DemoLoopTwiceRound) {
    MakeDemoDrives();
    PtyTerm t({BuiltProgram("harbourne")}, {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('C'));

    // Round one: AUTOEXEC.BAT has started the menu with /R.
    ASSERT_TRUE(t.WaitFor("Hello World", 20)) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Sub-Menu GAMES")) << t.Screen();
    t.Type("\r");
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: GAMES")) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Space Trader")) << t.Screen();
    int traderRow = MenuHighlightRow(t);
    t.Type("\r");
    // Found through drive X on D:, started by EXECUTE in its own directory.
    ASSERT_TRUE(t.WaitFor("TRADER: a space trading game", 20)) << t.Screen();
    EXPECT_TRUE(t.WaitFor("in its directory TRADER with the options [-easy]")) << t.Screen();
    t.Type("x");
    // The menu again, in the same sub-menu, with the same highlight.
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: GAMES", 20)) << t.Screen();
    t.WaitUntil([&] { return MenuHighlightRow(t) != 0; });
    EXPECT_EQ(MenuHighlightRow(t), traderRow);
    EXPECT_NE(Highlighted(t).find("Space Trader"), std::string::npos);
    // Leave from inside the sub-menu.
    ASSERT_TRUE(MoveTo(t, "EXIT FROM MENU", kUp)) << t.Screen();
    t.Type("\r");
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    ASSERT_TRUE(AtPrompt(t)) << t.Screen();

    // Between the rounds: the position, the exit code, the files.
    t.Type("set M=LEVEL\r");
    t.Type("echo pos [%SMD%] [%SM%] [%CC%] [%FC%]\r");
    ASSERT_TRUE(t.WaitFor("pos [1] [GAMES] [0] [0]")) << t.Screen();
    t.Type("if errorlevel 1 if not errorlevel 2 echo %M%-ONE\r");
    EXPECT_TRUE(t.WaitFor("LEVEL-ONE")) << t.Screen();
    EXPECT_EQ(drives.Read('C', "BATCH/MENU.BAT"), Crlf(SourceFile("demo/C/BATCH/MENU.BAT")))
        << "the demo's MENU.BAT is the one the menu writes";
    EXPECT_EQ(drives.Read('C', "BATCH/LASTCHCE.BAT"), SharedHandOff(PositionLines(1, "GAMES", 0, 0)));

    // Round two: MENU starts the menu where it was left.
    t.Type("cls\r");
    t.Type("menu\r");
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: GAMES", 20)) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Return to the Main Menu")) << t.Screen();
    t.Type("\r");
    ASSERT_TRUE(t.WaitForRow(2, "Main Menu:")) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Sub-Menu TOOLS")) << t.Screen();
    t.Type("\r");
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: TOOLS")) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Lost Program")) << t.Screen();
    t.Type("\r");
    ASSERT_TRUE(t.WaitFor("Sorry! Lost_Program is not available", 20)) << t.Screen();
    EXPECT_TRUE(t.WaitFor("Press any key to continue . . .")) << t.Screen();
    t.Type("x");
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: TOOLS", 20)) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Note Book")) << t.Screen();
    t.Type("\r");
    // Its pre-execute command runs before it.
    ASSERT_TRUE(t.WaitFor("NOTES: a notebook would open here.", 20)) << t.Screen();
    EXPECT_TRUE(t.WaitFor("Opening the notebook...")) << t.Screen();
    t.Type("x");
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: TOOLS", 20)) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Return to the Main Menu", kUp)) << t.Screen();
    t.Type("\r");
    ASSERT_TRUE(t.WaitForRow(2, "Main Menu:")) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Hello World")) << t.Screen();
    int choice = MenuHighlightRow(t) - 3;
    t.Type(kEscape);
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    ASSERT_TRUE(AtPrompt(t)) << t.Screen();
    t.Type("echo pos [%SMD%] [%SM%] [%CC%] [%FC%]\r");
    EXPECT_TRUE(t.WaitFor("pos [0] [%SM%] [" + std::to_string(choice) + "] [0]")) << t.Screen();
    // EXECUTE brought the drive and directory back each time.
    t.Type("cd\r");
    ASSERT_TRUE(t.WaitFor("C:\\>cd")) << t.Screen();
    ASSERT_TRUE(AtPrompt(t)) << t.Screen();
    EXPECT_EQ(Trim(t.Row(t.CursorRow() - 2)), "C:\\") << t.Screen();
    t.Type("exit\r");
    EXPECT_EQ(t.Wait(10), 1);                       // the errorlevel the menu left
}

TEST_F(SystemTest, FirstStartOnAnEmptyDriveSetsUpAWorkingSystem) {
    PtyTerm t({BuiltProgram("harbourne")}, {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('C'));
    ASSERT_TRUE(t.WaitFor("first start; set up drive C:")) << t.Screen();
    ASSERT_TRUE(t.WaitFor("Type MENU /R to build the menu and start it.")) << t.Screen();
    // Where to put batch files from the host side: a long name may wrap.
    std::string shown = t.Screen();
    shown.erase(std::remove(shown.begin(), shown.end(), '\n'), shown.end());
    EXPECT_NE(shown.find("C:\\BATCH is " + drives.Path('C', "BATCH") + " on this computer."), std::string::npos)
        << t.Screen();
    EXPECT_TRUE(fs::is_symlink(drives.Path('C', "MENU/DOSPILOT")));
    EXPECT_EQ(fs::canonical(drives.Path('C', "MENU/SAVEDIR")), fs::canonical(BuiltProgram("savedir")));
    EXPECT_TRUE(drives.Exists('C', "BATCH/EXECUTE.BAT"));
    std::string menuBat = drives.Read('C', "BATCH/MENU.BAT");
    ASSERT_TRUE(AtPrompt(t)) << t.Screen();
    t.Type("path\r");
    EXPECT_TRUE(t.WaitFor("PATH=C:\\MENU;C:\\BATCH")) << t.Screen();
    // A mistyped switch ends the menu before it reads a file: MENU.BAT's
    // exit branch finds the LASTCHCE.BAT of the first start.
    t.Type("menu /x\r");
    ASSERT_TRUE(t.WaitFor("Unrecognized parameter: /X", 20)) << t.Screen();
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    EXPECT_EQ(t.Screen().find("Bad command or file name"), std::string::npos) << t.Screen();
    t.Type("cls\r");
    t.Type("menu /r\r");
    ASSERT_TRUE(t.WaitFor("REFRESH MENU ITEM LIST", 20)) << t.Screen();
    t.Type(kEscape);
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    ASSERT_TRUE(AtPrompt(t)) << t.Screen();
    EXPECT_TRUE(drives.Exists('C', "MENU/MENULIST.DAT"));
    EXPECT_TRUE(drives.Exists('C', "BATCH/RUNPROG.BAT"));
    EXPECT_EQ(drives.Read('C', "BATCH/MENU.BAT"), menuBat) << "the first MENU.BAT is the menu's own";
    t.Type("exit 0\r");
    EXPECT_EQ(t.Wait(10), 0);

    // The next start finds the system in place and says nothing of setting up.
    PtyTerm again({BuiltProgram("harbourne")}, {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('C'));
    ASSERT_TRUE(again.WaitFor("Type MENU to start the menu.")) << again.Screen();
    EXPECT_EQ(again.Screen().find("set up drive"), std::string::npos);
    again.Type("exit\r");
    EXPECT_EQ(again.Wait(10), 0);
}

TEST_F(SystemTest, CtrlCAtThePromptKeepsTheInterpreter) {
    PtyTerm t({BuiltProgram("harbourne")}, {"HARBOURNE_DRIVES=" + drives.DriveTable()}, drives.Host('D'));
    ASSERT_TRUE(AtPrompt(t, "D:\\>")) << t.Screen();
    t.Type("half a line\003");
    t.Pump(0.3);
    t.Type("echo still %OS%here\r");
    EXPECT_TRUE(t.WaitFor("still %OS%here")) << t.Screen();
    EXPECT_EQ(t.Screen().find("half a line"), t.Screen().rfind("half a line"));
    t.Type("exit 3\r");
    EXPECT_EQ(t.Wait(10), 3);
}

TEST_F(SystemTest, OneCommandFromTheCommandLine) {
    drives.Write('D', "BIN/CODE", "#!/bin/sh\necho \"code $1 in ${PWD##*/}\"\nexit $1\n");
    fs::permissions(drives.Path('D', "BIN/CODE"), fs::perms::owner_all, fs::perm_options::add);
    {
        PtyTerm t({BuiltProgram("harbourne"), "D:\\BIN\\CODE", "4"}, {}, drives.Path('D', "BIN"));
        EXPECT_TRUE(t.WaitFor("code 4 in BIN")) << t.Screen();
        EXPECT_EQ(t.Wait(10), 4);
    }
    {
        PtyTerm t({BuiltProgram("harbourne"), "nosuchcommand"});
        EXPECT_TRUE(t.WaitFor("Bad command or file name")) << t.Screen();
        EXPECT_EQ(t.Wait(10), 1);
    }
}
