// Whole runs of the menu program in-process: start-up, the choice dispatch,
// the ends of a run and the position carried to the next one.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "menu/driver/driver.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "tests/menu/menurun.h"

namespace {

const char kConfig[] = "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN";

// Main menu: 0 EXIT, 1 [GAMES], 2 Text Editor, 3 Zork, 4-6 tail (N = 7).
// GAMES: 0 EXIT, 1 return, 2 [FLIGHT SIMS], 3 Arcade One, 4 Chess, 5-7 tail.
// GAMES,FLIGHT SIMS: 0 EXIT, 1 return, 2 Flight Sim, 3-5 tail.
const char kMenuList[] =
    "Text Editor\r\nEDITOR.BAT\r\n\r\n"
    "Zork\r\nZORK.BAT\r\n\r\n"
    "Flight Sim\r\nFS.BAT\r\nGAMES,FLIGHT SIMS\r\n"
    "Arcade One\r\nARC.BAT\r\nGAMES\r\n"
    "Chess\r\nCHESS.BAT\r\nGAMES\r\n";

std::string LastChoice(int smd, const char* sm, int cc, int fc, const char* call = nullptr) {
    std::string s = "@echo off\r\nset SMD=" + std::to_string(smd) + "\r\nset SM=" + sm + "\r\nset CC=" +
                    std::to_string(cc) + "\r\nset FC=" + std::to_string(fc) + "\r\n";
    if (call) s += std::string("call ") + call + "\r\n";
    return s;
}

class MainLoopTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        drives->Write('C', "MENU/DOSPILOT.CFG", kConfig);
        drives->Write('C', "MENU/MENULIST.DAT", kMenuList);
    }
    int Run(std::vector<std::string> args = {}) {
        std::vector<std::string> words = {"C:\\MENU\\DOSPILOT"};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        try {
            return ExitCodeOf([&] { throw ProgramExit{DospilotMain((int)words.size(), argv.data())}; });
        } catch (const headless::KeysExhausted&) {
            ADD_FAILURE() << "the menu waited for a key the script does not have\n" << ScreenText();
            return -2;
        }
    }
    // Keys typed one second apart: the menu throws away keys that were
    // typed before it showed itself, as every fresh menu screen does.
    static void Press(const std::vector<int>& keys) {
        for (int k : keys) {
            headless::Idle(1);
            headless::Key(k);
        }
    }
    std::string Batch(const char* name) { return drives->Read('C', std::string("BATCH/") + name); }
};

TEST_F(MainLoopTest, EndsOfARun) {
    const int D = KEY_DOWN, E = KEY_ENTER, X = KEY_ESCAPE;
    struct Case {
        const char* what;
        std::vector<int> keys;
        int code;
        std::string lastChoice;
        bool menuBatch;
    } cases[] = {
        {"Escape in the main menu keeps the highlight", {D, D, X}, 1, LastChoice(0, "", 2, 0), true},
        {"Enter on EXIT FROM MENU", {E}, 1, LastChoice(0, "", 0, 0), true},
        {"a program of the main menu", {D, D, D, E}, 0, LastChoice(0, "", 3, 0, "ZORK.BAT"), false},
        {"a program of a sub-menu", {D, E, D, D, D, E}, 0, LastChoice(1, "GAMES", 4, 0, "CHESS.BAT"), false},
        {"two levels down", {D, E, D, E, D, E}, 0,
         LastChoice(2, "GAMES,FLIGHT SIMS", 2, 0, "FS.BAT"), false},
        {"Escape climbs one level at a time", {D, E, D, E, X, D, D, D, E}, 0,
         LastChoice(1, "GAMES", 4, 0, "CHESS.BAT"), false},
        {"the return entry leads back to the main menu", {D, E, E, D, D, X}, 1, LastChoice(0, "", 2, 0), true},
        {"Escape from a sub-menu lands on EXIT FROM MENU", {D, E, X, X}, 1, LastChoice(0, "", 0, 0), true},
        {"Enter on EXIT FROM MENU in a sub-menu leaves", {D, E, KEY_UP, E}, 1, LastChoice(1, "GAMES", 0, 0), true},
        {"EDIT SYSTEM CONFIGURATION comes back on itself", {D, D, D, D, E, X, 'y', X}, 1, LastChoice(0, "", 4, 0),
         true},
        {"CREATE NEW BATCH FILE, the form abandoned, comes back on itself",
         {D, D, D, D, D, E, X, AsciiKeyCode('y'), X}, 1, LastChoice(0, "", 5, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        drives->Write('C', "BATCH/MENU.BAT", "old");
        drives->Write('C', "BATCH/LASTCHCE.BAT", "old");
        ResetMenuGlobals();
        Press(c.keys);
        EXPECT_EQ(Run(), c.code);
        EXPECT_EQ(Batch("LASTCHCE.BAT"), c.lastChoice);
        EXPECT_EQ(Batch("MENU.BAT") != "old", c.menuBatch);
        EXPECT_EQ(headless::Pending(), 0u);
    }
}

TEST_F(MainLoopTest, PositionOfThePreviousRunIsRestored) {
    struct Case {
        const char* what;
        const char *smd, *sm, *cc, *fc;
        const char* heading;
        int highlightRow;
        std::string lastChoice;   // after Enter on the highlight
    } cases[] = {
        {"the same sub-menu and highlight", "1", "GAMES", "4", "0", "Sub-Menu: GAMES", 7,
         LastChoice(1, "GAMES", 4, 0, "CHESS.BAT")},
        {"an emptied sub-menu opens its parent", "2", "GAMES,GONE", "3", "0", "Sub-Menu: GAMES", 6,
         LastChoice(1, "GAMES", 3, 0, "ARC.BAT")},
        {"an unknown sub-menu tree opens the main menu", "2", "OLD,GONE", "2", "0", "Main Menu:", 5,
         LastChoice(0, "", 2, 0, "EDITOR.BAT")},
        {"inconsistent variables open the main menu at entry 0", "1", "GAMES,FLIGHT SIMS", "2", "0",
         "Main Menu:", 3, LastChoice(0, "", 0, 0)},
        {"negative indices are the first entry", "0", "", "-4", "-7", "Main Menu:", 3,
         LastChoice(0, "", 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setenv("SMD", c.smd, 1);
        setenv("SM", c.sm, 1);
        setenv("CC", c.cc, 1);
        setenv("FC", c.fc, 1);
        ResetMenuGlobals();
        std::string heading;
        int highlight = 0;
        headless::Action([&] {
            heading = headless::Row(2);
            highlight = headless::Attr(40, c.highlightRow);
        });
        Press({KEY_ENTER});
        int code = Run();
        EXPECT_EQ(heading.substr(0, strlen(c.heading)), c.heading);
        EXPECT_EQ(highlight, 0x4F);
        EXPECT_EQ(Batch("LASTCHCE.BAT"), c.lastChoice);
        EXPECT_EQ(code, c.lastChoice.find("call") != std::string::npos ? 0 : 1);
    }
}

TEST_F(MainLoopTest, HighlightBeyondTheListLandsOnTheLastEntry) {
    setenv("SMD", "0", 1);
    setenv("CC", "50", 1);
    setenv("FC", "40", 1);
    Press({KEY_ESCAPE});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Batch("LASTCHCE.BAT"), LastChoice(0, "", 6, 6));
}

TEST_F(MainLoopTest, RestoredHighlightIsScrolledIntoView) {
    // A main menu of 34 entries: EXIT, Item 00 to Item 29, the three tail entries.
    std::string list;
    for (int i = 0; i < 30; i++) {
        char record[40];
        snprintf(record, sizeof record, "Item %02d\r\nI%02d.BAT\r\n\r\n", i, i);
        list += record;
    }
    drives->Write('C', "MENU/MENULIST.DAT", list);
    const char* unset = nullptr;
    struct Case {
        const char *cc, *fc;
        int current, first;
    } cases[] = {
        {"25", unset, 25, 5},    // FC missing: the highlight ends on the bottom row
        {"20", "0", 20, 0},      // on the bottom row already
        {"2", "10", 2, 2},       // above the first row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cc);
        setenv("SMD", "0", 1);
        setenv("CC", c.cc, 1);
        if (c.fc)
            setenv("FC", c.fc, 1);
        else
            unsetenv("FC");
        ResetMenuGlobals();
        int highlightRow = 0;
        headless::Action([&] {
            for (int row = 3; row <= 23; row++)
                if (headless::Attr(40, row) == 0x4F) highlightRow = row;
        });
        Press({KEY_ESCAPE});
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(Batch("LASTCHCE.BAT"), LastChoice(0, "", c.current, c.first));
        EXPECT_EQ(highlightRow, 3 + c.current - c.first);
    }
}

TEST_F(MainLoopTest, EmptyCatalogueOffersTheConfigurationAsEntry1) {
    drives->Write('C', "MENU/MENULIST.DAT", "");
    // The form opens on entry 1 and is left unchanged.
    Press({KEY_DOWN, KEY_ENTER, KEY_ESCAPE, 'y', KEY_ESCAPE});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Batch("LASTCHCE.BAT"), LastChoice(0, "", 1, 0));
}

TEST_F(MainLoopTest, BracketedDescriptionThatIsNoSubMenuLeadsNowhere) {
    // Sorted among the sub-menu entries: 0 EXIT, 1 [GAMES], 2 [Odd one], 3 Text Editor ...
    drives->Write('C', "MENU/MENULIST.DAT", std::string(kMenuList) + "[Odd one\r\nODD.BAT\r\n\r\n");
    std::string heading;
    Press({KEY_DOWN, KEY_DOWN, KEY_ENTER});
    headless::Action([&] { heading = headless::Row(2); });
    Press({KEY_ESCAPE});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(heading.substr(0, 11), "Main Menu: ");
    EXPECT_EQ(Batch("LASTCHCE.BAT"), LastChoice(0, "", 2, 0));
}

const char kNewBatch[] = "@ECHO OFF\r\nCALL RUNPROG New_Thing C: \\NEW\\ NEW    ";

TEST_F(MainLoopTest, RefreshEntryRebuildsAndHighlightsItsNewPlace) {
    drives->Write('C', "BATCH/NEW.BAT", kNewBatch);
    // The refresh waits for a key after its closing message; typed at once,
    // the key would be taken (and thrown away) by the scan instead.
    Press({KEY_END, KEY_ENTER});
    headless::Idle(5);
    Press({'x', KEY_ESCAPE});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"), "New Thing\r\nNEW.BAT\r\n\r\n");
    EXPECT_EQ(Batch("LASTCHCE.BAT"), LastChoice(0, "", 4, 0));
}

TEST_F(MainLoopTest, RefreshSwitchRebuildsAtStartWithoutWaiting) {
    const char* switches[][2] = {{"/r", nullptr}, {"/Refresh", nullptr}, {"/R", "/refresh"}};
    for (auto& s : switches) {
        SCOPED_TRACE(s[0]);
        drives->Write('C', "MENU/MENULIST.DAT", kMenuList);
        drives->Write('C', "BATCH/NEW.BAT", kNewBatch);
        ResetMenuGlobals();
        std::vector<std::string> args = {s[0]};
        if (s[1]) args.push_back(s[1]);
        // Typed later than the scan; a wait at the end of the refresh would
        // eat it and the menu would starve.
        headless::Idle(5);
        Press({KEY_ESCAPE});
        EXPECT_EQ(Run(args), 1);
        EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT"), "New Thing\r\nNEW.BAT\r\n\r\n");
        EXPECT_EQ(RefreshFlag, 0);
    }
}

TEST_F(MainLoopTest, ABadCommandLineEndsBeforeAnythingIsTouched) {
    drives->Write('C', "MENU/DOSPILOT.CFG", "");   // would be an error if it were read
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"/x"}, "Unrecognized parameter: /X\n"},
        {{"/r", "list", "/y"}, "Unrecognized parameter: LIST\n"},
        {{"/l"}, "/L lists what /I would import: DOSPILOT /I D:\\PATH\\ /L\n"},
        {{"/I"}, "/I needs the directory to import: DOSPILOT /I D:\\PATH\\\n"},
        {{"/i", "d:\\a", "/I", "d:\\b"}, "Only one /I at a time.\n"},
        {{"/I", std::string(100, 'D')},
         "Not a directory on a mapped drive: " + std::string(100, 'D') + ": nothing was imported.\n"},
    };
    for (const Case& c : cases) {
        headless::ClearStdout();
        ResetMenuGlobals();
        EXPECT_EQ(Run(c.args), 1);
        EXPECT_EQ(headless::Stdout(), c.message);
        EXPECT_FALSE(ConsoleInUse());
    }
}

// An import waits for no key: without DOSPILOT.CFG it says so rather than
// open the form, and writes nothing.
TEST_F(MainLoopTest, AnImportWithoutAConfigurationShowsNoForm) {
    std::remove(drives->Path('C', "MENU/DOSPILOT.CFG").c_str());
    drives->Write('D', "GAMES/DOOM/DOOM.EXE", "program");
    headless::ClearStdout();
    EXPECT_EQ(Run({"/I", "D:\\GAMES\\"}), 1);
    EXPECT_EQ(headless::Stdout(), "Cannot open C:\\MENU\\DOSPILOT.CFG: start DOSPILOT once to make it, then import.\n");
    EXPECT_FALSE(ConsoleInUse());
    EXPECT_FALSE(drives->Exists('C', "MENU/DOSPILOT.CFG"));
    EXPECT_FALSE(drives->Exists('C', "BATCH/DOOM.BAT"));
}

TEST_F(MainLoopTest, FirstStartWritesDefaultConfigurationAndRunProg) {
    drives->Write('C', "MENU/DOSPILOT.CFG", "");
    std::remove(drives->Path('C', "MENU/DOSPILOT.CFG").c_str());
    // The form on the defaults, accepted as it stands; then the menu.
    Press({KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, KEY_ENTER, 'y'});
    headless::Idle(1);
    Press({KEY_ESCAPE});
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(drives->Read('C', "MENU/DOSPILOT.CFG"), "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nY");
    EXPECT_TRUE(drives->Exists('C', "BATCH/RUNPROG.BAT"));
}

TEST_F(MainLoopTest, MissingMenuListEndsWithItsName) {
    std::remove(drives->Path('C', "MENU/MENULIST.DAT").c_str());
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(ScreenText().find("Cannot open C:\\MENU\\MENULIST.DAT"), std::string::npos);
}

TEST_F(MainLoopTest, MenuBatchThatCannotBeCreatedLeavesLastChoiceAlone) {
    drives->MakeDir('C', "BATCH/MENU.BAT");
    drives->Write('C', "BATCH/LASTCHCE.BAT", "old");
    Press({KEY_ESCAPE});
    EXPECT_EQ(Run(), 1);
    EXPECT_NE(ScreenText().find("Cannot create C:\\BATCH\\MENU.BAT"), std::string::npos);
    EXPECT_EQ(Batch("LASTCHCE.BAT"), "old");
}

TEST_F(MainLoopTest, StartDriveIsCurrentAgainAtTheEnd) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        int code;
    } cases[] = {
        {"leaving the menu", {KEY_ESCAPE}, 1},
        {"choosing a program", {KEY_DOWN, KEY_DOWN, KEY_ENTER}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetMenuGlobals();
        SetDisk(3);   // D:
        // Another drive current while the menu runs, as after a scan.
        headless::Action([] { SetDisk(2); });
        Press(c.keys);
        EXPECT_EQ(Run(), c.code);
        EXPECT_EQ(GetDisk(), 3);
        EXPECT_EQ(OldDisk, 3);
        EXPECT_EQ(headless::Pending(), 0u);
    }
}

}  // namespace
