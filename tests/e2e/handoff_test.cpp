// The hand-off loop under harbourne when a run of the menu ends without a
// choice: MENU.BAT takes its exit branch, and no program may start again.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/handoff.h"
#include "tests/support/pty.h"
#include "tests/support/smalldisk.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const char kLeft[] = "Enter MENU to return to the menu.";
// The program stays on the screen until a key, so that the test sees it
// before the menu comes back.
const char kWaitForAKey[] =
    "echo Counted.\nsaved=$(stty -g)\nstty -icanon -echo min 1\ndd bs=1 count=1 >/dev/null 2>&1\n"
    "stty \"$saved\"\n";

// A system on drive C: whose only menu item, Run Counter, adds a line to a
// file each time it runs and then does what the case asks of it.
class HandOffLoop : public ::testing::Test {
protected:
    TempDrives drives{"C"};

    void Install(const std::string& afterCounting, const std::string& subMenuLine = "") {
        fs::create_directories(drives.Path('C', "MENU"));
        fs::create_symlink(BuiltProgram("dospilot"), drives.Path('C', "MENU/DOSPILOT"));
        fs::create_symlink(BuiltProgram("savedir"), drives.Path('C', "MENU/SAVEDIR"));
        drives.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
        drives.Write('C', "BATCH/MENU.BAT", Crlf(SourceFile("demo/C/BATCH/MENU.BAT")));
        drives.Write('C', "BATCH/EXECUTE.BAT", Crlf(SourceFile("shell/EXECUTE.BAT")));
        drives.Write('C', "BATCH/COUNT.BAT", "@ECHO OFF\r\n" + subMenuLine + "CALL RUNPROG Run_Counter C: \\TOOLS\\ COUNT\r\n");
        drives.Write('C', "TOOLS/COUNT", "#!/bin/sh\necho run >> '" + RunsFile() + "'\n" + afterCounting + "\n" + kWaitForAKey);
        fs::permissions(drives.Path('C', "TOOLS/COUNT"), fs::perms::owner_all, fs::perm_options::add);
        drives.Write('C', "AUTOEXEC.BAT", "@echo off\r\npath C:\\MENU;C:\\BATCH\r\nmenu /r\r\n");
    }

    // harbourne, AUTOEXEC.BAT, MENU.BAT and a choice of Run Counter.
    void StartAndChoose(PtyTerm& t) {
        ASSERT_TRUE(t.WaitForRow(25, kKeyHelp, 20)) << t.Screen();
        Choose(t, 4, "Run Counter");
        ASSERT_TRUE(t.WaitFor("Counted.", 20)) << t.Screen();
        t.Type("x");
    }

    // The row of the highlight (white on red), 0 while none is shown.
    static int HighlightedRow(const PtyTerm& t) {
        for (int row = 3; row <= 23; ++row)
            if (t.Bg(3, row) == 4) return row;
        return 0;
    }

    // Enter on the entry of `row`, which holds `text`: down one row at a
    // time, each move seen before the next key, until the highlight is there.
    static void Choose(PtyTerm& t, int row, const std::string& text) {
        ASSERT_NE(t.Row(row).find(text), std::string::npos) << t.Screen();
        ASSERT_TRUE(t.WaitUntil([&] { return HighlightedRow(t) != 0; })) << t.Screen();
        while (HighlightedRow(t) < row) {
            int before = HighlightedRow(t);
            t.Type("\033[B");
            ASSERT_TRUE(t.WaitUntil([&] { return HighlightedRow(t) != before; })) << t.Screen();
        }
        ASSERT_EQ(HighlightedRow(t), row) << t.Screen();
        t.Type("\r");
    }

    // The menu is back after the program: a fresh screen with its highlight.
    static bool MenuAgain(PtyTerm& t) {
        for (int i = 0; i < 200; ++i) {
            if (t.Screen().find("Counted.") == std::string::npos && t.Row(25).find(kKeyHelp) == 0 &&
                t.Bg(3, 3) + t.Bg(3, 4) + t.Bg(3, 5) > 0)
                return true;
            t.Pump(0.1);
        }
        return false;
    }

    // Outside the drive, so that counting needs no room on it.
    std::string RunsFile() const { return drives.Root() + "/RUNS.TXT"; }

    int Runs() const {
        std::ifstream in(RunsFile());
        std::string runs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return static_cast<int>(std::count(runs.begin(), runs.end(), '\n'));
    }

    std::string Harbourne() const { return BuiltProgram("harbourne"); }
    std::string DriveEnv() const { return "HARBOURNE_DRIVES=" + drives.DriveTable(); }
};

}  // namespace

TEST_F(HandOffLoop, CtrlCInTheMenuAfterAChoiceStartsNoProgram) {
    Install("");
    PtyTerm t({Harbourne()}, {DriveEnv()}, drives.Host('C'));
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(t));
    ASSERT_TRUE(MenuAgain(t)) << t.Screen();
    ASSERT_EQ(Runs(), 1);
    // Ctrl-C ends the menu program, and MENU.BAT is asked about; it goes on.
    t.Type("\003");
    ASSERT_TRUE(t.WaitFor("Terminate batch job (Y/N)?", 20)) << t.Screen();
    t.Type("n");
    ASSERT_TRUE(t.WaitFor(kLeft, 20)) << t.Screen();
    t.Pump(0.5);
    EXPECT_EQ(Runs(), 1) << "the exit branch ran the previous choice again";
    // The position is still there for the next start.
    EXPECT_EQ(drives.Read('C', "BATCH/LASTCHCE.BAT"), SharedHandOff(PositionLines(0, "", 1, 0)));
    std::vector<std::string> sessions = SessionFiles(drives.Path('C', "BATCH"));
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(SessionHandOffBody(drives.Path('C', "BATCH/" + sessions[0])), PositionLines(0, "", 1, 0));
    t.Type("exit\r");
    t.Wait(10);
}

TEST_F(HandOffLoop, AMenuThatCannotStartAfterAChoiceStartsNoProgram) {
    // The catalogue is gone when the menu comes back: a fatal error at start.
    Install("rm -f ../MENU/MENULIST.DAT");
    PtyTerm t({Harbourne()}, {DriveEnv()}, drives.Host('C'));
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(t));
    ASSERT_TRUE(t.WaitFor(kLeft, 20)) << t.Screen();
    t.Pump(0.5);
    EXPECT_NE(t.Screen().find("MENULIST.DAT"), std::string::npos) << t.Screen();
    EXPECT_EQ(Runs(), 1) << "the exit branch ran the previous choice again";
    t.Type("exit\r");
    t.Wait(10);
}

TEST_F(HandOffLoop, AFatalEndBeforeAnyChoiceFindsALastChoiceToRun) {
    // No MENULIST.DAT and no LASTCHCE.BAT yet: the menu ends at its start.
    Install("");
    drives.Write('C', "AUTOEXEC.BAT", "@echo off\r\npath C:\\MENU;C:\\BATCH\r\nmenu\r\n");
    PtyTerm t({Harbourne()}, {DriveEnv()}, drives.Host('C'));
    ASSERT_TRUE(t.WaitFor(kLeft, 20)) << t.Screen();
    t.Pump(0.5);
    EXPECT_NE(t.Screen().find("MENULIST.DAT"), std::string::npos) << t.Screen();
    EXPECT_EQ(t.Screen().find("Bad command or file name"), std::string::npos) << t.Screen();
    EXPECT_EQ(drives.Read('C', "BATCH/LASTCHCE.BAT"), SharedHandOff(PositionLines(0, "", 0, 0)));
    t.Type("exit\r");
    t.Wait(10);
}

TEST_F(HandOffLoop, AReadOnlyLastChoiceThatStillCallsAProgramRunsNothingWhenTheMenuIsLeft) {
    Install("");
    drives.Write('C', "BATCH/LASTCHCE.BAT", "@echo off\r\nset SMD=0\r\nset SM=\r\nset CC=1\r\nset FC=0\r\ncall COUNT.BAT\r\n");
    fs::permissions(drives.Path('C', "BATCH/LASTCHCE.BAT"), fs::perms::owner_read | fs::perms::group_read);
    PtyTerm t({Harbourne()}, {DriveEnv()}, drives.Host('C'));
    ASSERT_TRUE(t.WaitForRow(25, kKeyHelp, 20)) << t.Screen();
    t.Type("\033");
    ASSERT_TRUE(t.WaitFor(kLeft, 20)) << t.Screen();
    t.Pump(0.5);
    EXPECT_EQ(Runs(), 0) << "the exit branch ran the call of the read-only file";
    t.Type("exit\r");
    t.Wait(10);
}

TEST_F(HandOffLoop, ASubMenuNameWithRedirectionCharactersTouchesNoFile) {
    Install("", "REM Sub-Menu: Tools > Disk\r\n");
    drives.Write('C', "DISK", "keep me");
    PtyTerm t({Harbourne()}, {DriveEnv()}, drives.Host('C'));
    ASSERT_TRUE(t.WaitForRow(25, kKeyHelp, 20)) << t.Screen();
    ASSERT_NO_FATAL_FAILURE(Choose(t, 4, "[  Sub-Menu TOOLS - DISK  ]"));
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: TOOLS - DISK")) << t.Screen();
    // Entry 1 of a sub-menu is its return entry; the item comes after it.
    t.Pump(0.3);
    ASSERT_NO_FATAL_FAILURE(Choose(t, 5, "Run Counter"));
    ASSERT_TRUE(t.WaitFor("Counted.", 20)) << t.Screen();
    t.Type("x");
    // The loop brings the menu back in the same sub-menu.
    ASSERT_TRUE(MenuAgain(t)) << t.Screen();
    EXPECT_NE(t.Row(2).find("Sub-Menu: TOOLS - DISK"), std::string::npos) << t.Screen();
    EXPECT_EQ(drives.Read('C', "DISK"), "keep me");
    EXPECT_EQ(Runs(), 1);
}

TEST_F(HandOffLoop, AFullDiskDuringARefreshAfterAChoiceStartsNoProgram) {
    SmallDisk disk(drives.Host('C'), 512);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    Install("cat /dev/zero > ../FILLER 2>/dev/null");
    PtyTerm t({Harbourne()}, {DriveEnv()}, drives.Host('C'));
    ASSERT_NO_FATAL_FAILURE(StartAndChoose(t));
    ASSERT_TRUE(MenuAgain(t)) << t.Screen();
    // The disk is full now: the new MENULIST.DAT cannot be written.
    ASSERT_NO_FATAL_FAILURE(Choose(t, 7, "REFRESH MENU ITEM LIST"));
    ASSERT_TRUE(t.WaitFor(kLeft, 20)) << t.Screen();
    t.Pump(0.5);
    EXPECT_NE(t.Screen().find("Cannot create"), std::string::npos) << t.Screen();
    EXPECT_EQ(Runs(), 1) << "the exit branch ran the previous choice again";
}
