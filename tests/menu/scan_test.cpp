// Rebuilding the catalogue from a real batch directory on temporary drives,
// with scripted keys: what is listed, what is skipped, Escape, the sub-menu
// climb, and the drive and directory left as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/maintenance/scan.h"
#include "menu/maintenance/leftout.h"
#include "menu/catalogue/store.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/driver/driver.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "tests/support/tempdrives.h"

namespace {

std::string RunProgFile(const std::string& desc, const std::string& drive, const std::string& dir,
                        const std::string& prog, const std::string& subMenu = "") {
    std::string text = "@ECHO OFF\r\n";
    if (!subMenu.empty()) text += "REM Sub-Menu: " + subMenu + "\r\n";
    return text + "CALL RUNPROG " + desc + " " + drive + " " + dir + " " + prog + "    ";
}

std::string Trimmed(std::string row) {
    while (!row.empty() && row.back() == ' ') row.pop_back();
    return row;
}

const char kOldCatalogue[] = "Old Item\r\nOLD.BAT\r\nOLDMENU\r\n";

class ScanTest : public ::testing::Test {
protected:
    TempDrives drives{"CD"};

    void SetUp() override {
        headless::Start();
        drives.MakeDir('C', "MENU");
        drives.MakeDir('C', "BATCH");
        strcpy(ProgramPath, "C:\\MENU\\");
        strcpy(PathToBatch, "C:\\BATCH\\");
        strcpy(DriveList, "ABCD");
        strcpy(SearchDriveList, "CD");
        strcpy(StandardDriveList, "CD");
        strcpy(OmitAbsentPrograms, "Y");
        OpenSubMenu("");
        CurrentChoice = FirstChoice = 0;
        RefreshFlag = 1;
        NewItemList();
        TextMode(3);
    }
    void TearDown() override {
        RefreshFlag = 0;
        headless::Stop();
    }

    void OpenSubMenu(const char* path) {
        strcpy(CurrentSubMenu, path);
        SplitCurrentSubMenu();
    }
    void Batch(const std::string& name, const std::string& text) { drives.Write('C', "BATCH/" + name, text); }
    void Program(char drive, const std::string& rel) { drives.Write(drive, rel, "program"); }

    // The usual batch directory: two present programs (one in a sub-menu,
    // one found through X), one absent, one on a drive the menu may not
    // search, and the system's own files.
    void UsualBatchDirectory() {
        Batch("GAME.BAT", RunProgFile("Game_Two", "C:", "\\GAMES\\UW2\\", "UW2", "GAMES"));
        Program('C', "GAMES/UW2/UW2.EXE");
        Batch("EDIT.BAT", RunProgFile("Text_Editor", "X:", "\\EDIT\\", "EDITOR"));
        Program('D', "EDIT/EDITOR.COM");
        Batch("GONE.BAT", RunProgFile("Gone_Program", "C:", "\\GONE\\", "GONE"));
        Batch("FLOPPY.BAT", RunProgFile("Floppy_Tool", "A:", "\\TOOLS\\", "FT"));
        Batch("LastChce.Bat", RunProgFile("Last_Choice", "C:", "\\GAMES\\UW2\\", "UW2"));
        Batch("MENU.BAT", "@ECHO OFF\r\n:loop\r\nDOSPILOT %1\r\nif errorlevel 1 goto end\r\n");
        Batch("RUNPROG.BAT", "@echo off\r\nrem       CALL RUNPROG description driveletter: path filename\r\n");
        drives.MakeDir('C', "BATCH/DIR.BAT");
        Batch("NOTES.TXT", RunProgFile("Notes", "C:", "\\GAMES\\UW2\\", "UW2"));
    }

    std::vector<std::string> Items() const {
        std::vector<std::string> items;
        for (int i = 0; i < NumOfItems; i++)
            items.push_back(std::string(ItemList[i].Description) + "|" + ItemList[i].BatchName + "|" +
                            ItemList[i].SubMenuPath);
        return items;
    }
    std::string MenuList() const { return drives.Read('C', "MENU/MENULIST.DAT"); }
};

using ItemRows = std::vector<std::string>;

TEST_F(ScanTest, ListsTheRunProgFilesWhoseProgramsArePresent) {
    UsualBatchDirectory();
    RefreshMenuList();
    EXPECT_EQ((ItemRows{"[  Sub-Menu GAMES  ]||", "Game Two|GAME.BAT|GAMES", "Text Editor|EDIT.BAT|"}), Items());
    EXPECT_EQ("Game Two\r\nGAME.BAT\r\nGAMES\r\nText Editor\r\nEDIT.BAT\r\n\r\n", MenuList());
}

TEST_F(ScanTest, ListsEveryRunProgFileWhenAbsentProgramsAreNotOmitted) {
    UsualBatchDirectory();
    strcpy(OmitAbsentPrograms, "N");
    RefreshMenuList();
    EXPECT_EQ((ItemRows{"[  Sub-Menu GAMES  ]||", "Floppy Tool|FLOPPY.BAT|", "Game Two|GAME.BAT|GAMES",
                     "Gone Program|GONE.BAT|", "Text Editor|EDIT.BAT|"}),
              Items());
}

// The batch name stored is the DOS name the directory search gives, not
// the host's spelling of it.
TEST_F(ScanTest, StoresTheBatchNameAsTheDirectoryGivesIt) {
    Batch("mixed.Bat", RunProgFile("Mixed", "C:", "\\U\\", "P"));
    Program('C', "U/P.EXE");
    RefreshMenuList();
    EXPECT_EQ((ItemRows{"Mixed|MIXED.BAT|"}), Items());
    EXPECT_EQ("Mixed\r\nMIXED.BAT\r\n\r\n", MenuList());
}

TEST_F(ScanTest, TheQuietRebuildShowsItsProgressAndWaitsForNothing) {
    UsualBatchDirectory();
    std::string keyLine;
    int keyLineAttr = 0, cursorDuringScan = -1;
    headless::Action([&] {
        keyLine = Trimmed(headless::Row(25));
        keyLineAttr = headless::Attr(80, 25);
        cursorDuringScan = GetCursorType();
    });
    RefreshMenuList();
    EXPECT_EQ("Press ESCAPE to interrupt scan....", keyLine);
    EXPECT_EQ(0x1F, keyLineAttr);
    EXPECT_EQ(CURSOR_HIDDEN, cursorDuringScan);

    // The banner is 79 characters wide; the progress lines are grey on black.
    EXPECT_EQ(0, headless::Row(1).find("Menu Maintenance Program - "));
    EXPECT_EQ(0x1F, headless::Attr(1, 1));
    EXPECT_EQ(0x1F, headless::Attr(79, 1));
    EXPECT_EQ(0x07, headless::Attr(80, 1));
    for (int row : {3, 5, 7, 9, 11}) EXPECT_EQ(0x07, headless::Attr(2, row)) << row;
    EXPECT_EQ(" Scanning existing batch files....", Trimmed(headless::Row(3)));
    EXPECT_EQ(" Sorting 3 Menu Items....", Trimmed(headless::Row(5)));
    EXPECT_EQ(" Writing Menu data file MENULIST.DAT....", Trimmed(headless::Row(7)));
    EXPECT_EQ(" Updating internal item lists....", Trimmed(headless::Row(9)));
    EXPECT_EQ(" Menu Maintenance successful.", Trimmed(headless::Row(11)));
    EXPECT_EQ("", Trimmed(headless::Row(13)));
    EXPECT_EQ("", Trimmed(headless::Row(25)));
    EXPECT_EQ(0x07, headless::Attr(80, 25));
    EXPECT_EQ(0x07, GetTextAttr());
    EXPECT_EQ(CURSOR_NORMAL, GetCursorType());
}

TEST_F(ScanTest, TheInteractiveRebuildEndsWithItsMessageAndDiscardsOtherKeys) {
    UsualBatchDirectory();
    RefreshFlag = 0;
    std::string message, keyLine;
    headless::Key(AsciiKeyCode('x'));   // typed during the scan: thrown away
    headless::Key(AsciiKeyCode('y'));
    headless::Idle(5);
    headless::Action([&] {
        message = Trimmed(headless::Row(13));
        keyLine = Trimmed(headless::Row(25));
    });
    headless::Key(KEY_ENTER);
    RefreshMenuList();
    EXPECT_EQ(" The Menu Item List has been Refreshed!", message);
    EXPECT_EQ("Press any key to return to menu....", keyLine);
    EXPECT_EQ(3, NumOfItems);   // the keys did not stop the scan
    EXPECT_EQ(0u, headless::Pending());
    EXPECT_EQ(0, KbHit());
}

TEST_F(ScanTest, TheClosingMessageSaysHowManyItemsDidNotFit) {
    // 31,995 items in ten sub-menus take 32,005 places of the store's
    // 32,000 with the ten sub-menu entries, which the first ten files bring in.
    const int files = MAX_ITEMS - 5;
    for (int i = 0; i < files; i++) {
        char name[16];
        snprintf(name, sizeof name, "P%05d.BAT", i);
        Batch(name, RunProgFile("Program_" + std::to_string(i), "C:", "\\P\\", "P", "S" + std::to_string(i % 10)));
    }
    strcpy(OmitAbsentPrograms, "N");
    RefreshFlag = 0;
    std::string message, leftOut;
    headless::Idle(5);
    std::string names;
    headless::Action([&] {
        message = Trimmed(headless::Row(13));
        leftOut = Trimmed(headless::Row(15));
        names = Trimmed(headless::Row(16));
    });
    headless::Key(KEY_ENTER);
    RefreshMenuList();
    EXPECT_EQ(" The Menu Item List has been Refreshed!", message);
    EXPECT_EQ(" 5 batch files were left out of the menu:", leftOut);
    // The first two names fit the row; "..." stands for the other three.
    EXPECT_EQ(0u, names.find("   No room: the menu holds at most 32000 items (5): P")) << names;
    EXPECT_EQ(names.size() - 9, names.find(".BAT, ...")) << names;
    EXPECT_EQ(MAX_ITEMS, NumOfItems);
    // A rebuild in which everything fits says nothing of the kind.
    for (int i = 0; i < 5; i++) {
        char name[32];
        snprintf(name, sizeof name, "C:\\BATCH\\P%05d.BAT", i);
        ASSERT_EQ(RemoveFile(name), 0);
    }
    headless::Idle(5);
    headless::Action([&] { leftOut = Trimmed(headless::Row(15)); });
    headless::Key(KEY_ENTER);
    RefreshMenuList();
    EXPECT_EQ("", leftOut);
}

// Hand-written files in code page 437 and in UTF-8 give the same items; a
// sub-menu path is upper case in code page 437's letters, and a letter it
// has no capital for stays as it is.
TEST_F(ScanTest, FilesInCodePage437AndInUtf8AreReadAlike) {
    const struct {
        const char* name;
        std::string desc, subMenu;   // as written in the file
        std::string item;            // Description|BatchName|SubMenuPath in code page 437
    } cases[] = {
        {"CP437.BAT", "Caf\x82_cr\x8ame", "Jeux vid\x82o", "Caf\x82 cr\x8ame|CP437.BAT|JEUX VID\x90O"},
        {"UTF8.BAT", "Caf\xc3\xa9_cr\xc3\xa8me", "Jeux vid\xc3\xa9o", "Caf\x82 cr\x8ame|UTF8.BAT|JEUX VID\x90O"},
        {"SPANISH.BAT", "Espa\xc3\xb1ol", "ni\xc3\xb1os,\xc3\xa0 la carte",
         "Espa\xa4ol|SPANISH.BAT|NI\xa5OS,\x85 LA CARTE"},
        {"GREEK.BAT", "\xcf\x83igma", "\xcf\x83", "\xe5igma|GREEK.BAT|\xe4"},
        {"BOXES.BAT", "\xe2\x95\x94\xe2\x95\x90\xe2\x95\x97", "", "\xc9\xcd\xbb|BOXES.BAT|"},
    };
    for (const auto& c : cases) Batch(c.name, RunProgFile(c.desc, "C:", "\\U\\", "P", c.subMenu));
    Program('C', "U/P.EXE");
    RefreshMenuList();
    std::vector<std::string> items = Items();
    for (const auto& c : cases)
        EXPECT_NE(std::find(items.begin(), items.end(), c.item), items.end()) << c.name;
    EXPECT_EQ(1, std::count(items.begin(), items.end(), "[  Sub-Menu JEUX VID\x90O  ]||"))
        << "one sub-menu for both spellings";
    EXPECT_EQ(0, LeftOutTotal());
}

// Every batch file that does not make it onto the menu is named in the
// closing message, under its reason; the system's own files and batch
// files that are no RunProg files at all are not.
TEST_F(ScanTest, TheClosingMessageNamesTheFilesLeftOutAndWhy) {
    UsualBatchDirectory();
    Batch("EURO.BAT", RunProgFile("Price_\xe2\x82\xac", "C:", "\\GAMES\\UW2\\", "UW2"));
    Batch("SHORT.BAT", "@ECHO OFF\r\nCALL RUNPROG Short C: \\U\\\r\n");
    std::filesystem::create_symlink(drives.Path('C', "BATCH/NOWHERE"), drives.Path('C', "BATCH/BROKEN.BAT"));
    RefreshFlag = 0;
    std::vector<std::string> rows;
    headless::Idle(5);
    headless::Action([&] {
        for (int row = 13; row <= 21; row++) rows.push_back(Trimmed(headless::Row(row)));
    });
    headless::Key(KEY_ENTER);
    RefreshMenuList();
    EXPECT_EQ((std::vector<std::string>{
                  " The Menu Item List has been Refreshed!",
                  "",
                  " 5 batch files were left out of the menu:",
                  "   Could not be read (1): BROKEN.BAT",
                  "   A character that code page 437 lacks (1): EURO.BAT",
                  "   Too few words after CALL RUNPROG (1): SHORT.BAT",
                  "   Program not found (2): FLOPPY.BAT, GONE.BAT",
                  "",
                  "",
              }),
              rows);
    EXPECT_EQ(3, NumOfItems);
}

TEST_F(ScanTest, EscapeDuringTheScanGoesBackToTheSavedCatalogue) {
    UsualBatchDirectory();
    drives.Write('C', "MENU/MENULIST.DAT", kOldCatalogue);
    RefreshFlag = 0;   // interactive, yet no closing message and no wait
    headless::Key(AsciiKeyCode('a'));
    headless::Key(KEY_ESCAPE);
    headless::Key(AsciiKeyCode('b'));   // still waiting when the scan stops: discarded
    RefreshMenuList();
    EXPECT_EQ((ItemRows{"[  Sub-Menu OLDMENU  ]||", "Old Item|OLD.BAT|OLDMENU"}), Items());
    EXPECT_EQ(kOldCatalogue, MenuList());
    EXPECT_EQ(1, QuitScan);
    EXPECT_EQ("", Trimmed(headless::Row(5)));
    EXPECT_EQ("", Trimmed(headless::Row(13)));
    EXPECT_EQ(0u, headless::Pending());
    EXPECT_EQ(0, KbHit());
    EXPECT_EQ(CURSOR_NORMAL, GetCursorType());
}

// Escape seen before a file: that file is still processed, and it is the
// last one.  Two files that cannot be opened show which were processed.
TEST_F(ScanTest, EscapeStopsTheScanAfterTheFileAtHand) {
    std::filesystem::create_symlink(drives.Path('C', "BATCH/NOWHERE"), drives.Path('C', "BATCH/ONE.BAT"));
    std::filesystem::create_symlink(drives.Path('C', "BATCH/NOWHERE"), drives.Path('C', "BATCH/TWO.BAT"));
    drives.Write('C', "MENU/MENULIST.DAT", kOldCatalogue);
    headless::Key(KEY_ESCAPE);
    RefreshMenuList();
    EXPECT_EQ(1, QuitScan);
    int reports = 0;
    for (int row = 1; row <= 25; row++)
        if (headless::Row(row).find("Cannot open batch file") != std::string::npos) reports++;
    EXPECT_EQ(1, reports);
    EXPECT_EQ((ItemRows{"[  Sub-Menu OLDMENU  ]||", "Old Item|OLD.BAT|OLDMENU"}), Items());
}

TEST_F(ScanTest, EscapeAfterTheLastFileIsNotNoticed) {
    Batch("ONLY.BAT", RunProgFile("Only", "C:", "\\U\\", "ONLY"));
    Program('C', "U/ONLY.EXE");
    drives.Write('C', "MENU/MENULIST.DAT", kOldCatalogue);
    headless::Key(AsciiKeyCode('a'));   // read before the only file
    headless::Key(KEY_ESCAPE);     // comes too late, and is discarded
    RefreshMenuList();
    EXPECT_EQ(0, QuitScan);
    EXPECT_EQ((ItemRows{"Only|ONLY.BAT|"}), Items());
    EXPECT_EQ(0u, headless::Pending());
    EXPECT_EQ(0, KbHit());
}

TEST_F(ScanTest, AFileThatCannotBeOpenedIsReportedAndSkipped) {
    UsualBatchDirectory();
    std::filesystem::create_symlink(drives.Path('C', "BATCH/NOWHERE"), drives.Path('C', "BATCH/BROKEN.BAT"));
    RefreshMenuList();
    EXPECT_EQ(3, NumOfItems);
    bool reported = false;
    for (int row = 4; row <= 24; row++)
        reported = reported || Trimmed(headless::Row(row)) == "Cannot open batch file BROKEN.BAT";
    EXPECT_TRUE(reported);
    // The message landed between the progress lines: nothing scrolled.
    EXPECT_EQ(0, headless::Row(1).find("Menu Maintenance Program - "));
    EXPECT_EQ(" Menu Maintenance successful.", Trimmed(headless::Row(11)));
}

TEST_F(ScanTest, AnEmptyBatchDirectoryGivesAnEmptyCatalogue) {
    drives.Write('C', "MENU/MENULIST.DAT", kOldCatalogue);
    RefreshMenuList();
    EXPECT_EQ(0, NumOfItems);
    EXPECT_EQ(" Sorting 0 Menu Items....", Trimmed(headless::Row(5)));
    EXPECT_TRUE(drives.Exists('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ("", MenuList());
}

TEST_F(ScanTest, ClimbsOutOfSubMenusThatBecameEmpty) {
    struct Case {
        const char* start;
        const char* itemPaths;   // sub-menu paths of the items, ';' between
        const char* after;
    } cases[] = {
        {"GAMES,FLIGHT", "GAMES;GAMES,FLIGHT", "GAMES,FLIGHT"},
        {"GAMES,FLIGHT", "GAMES", "GAMES"},
        {"GAMES,FLIGHT", "", ""},
        {"GAMES,FLIGHT,JETS", "GAMES,FLIGHT,PROPS", "GAMES,FLIGHT"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        TempDrives fresh{"CD"};
        fresh.MakeDir('C', "MENU");
        fresh.Write('C', "BATCH/MAIN.BAT", RunProgFile("Main", "C:", "\\U\\", "MAIN"));
        std::string paths = c.itemPaths;
        int n = 0;
        for (size_t pos = 0; pos < paths.size();) {
            size_t end = paths.find(';', pos);
            if (end == std::string::npos) end = paths.size();
            fresh.Write('C', "BATCH/I" + std::to_string(n++) + ".BAT",
                        RunProgFile("Item", "C:", "\\U\\", "MAIN", paths.substr(pos, end - pos)));
            pos = end + 1;
        }
        fresh.Write('C', "U/MAIN.EXE", "program");
        OpenSubMenu(c.start);
        int startDepth = SubMenuDepth;
        RefreshMenuList();
        EXPECT_STREQ(c.after, CurrentSubMenu);
        EXPECT_TRUE(SubMenuDepth == 0 || NumOfDisplayedItems > 5);
        // The names of the levels climbed out of are cleared.
        for (int level = SubMenuDepth + 1; level <= startDepth; level++) EXPECT_STREQ("", SubMenu[level]);
    }
}

TEST_F(ScanTest, LeavesTheCurrentDriveAndDirectoriesAsTheyWere) {
    struct Case {
        const char* batchPath;
        int startDrive;
    } cases[] = {{"C:\\BATCH\\", 3}, {"D:\\MENU\\", 2}, {"D:\\MENU\\", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.batchPath);
        TempDrives fresh{"CD"};
        fresh.MakeDir('C', "MENU");
        fresh.MakeDir('C', "TOOLS");
        fresh.MakeDir('D', "WORK");
        // Decoys in the current directories: never scanned.
        fresh.Write('C', "TOOLS/DECOY.BAT", RunProgFile("Decoy", "C:", "\\U\\", "P"));
        fresh.Write('D', "WORK/DECOY.BAT", RunProgFile("Decoy", "C:", "\\U\\", "P"));
        fresh.Write('C', "BATCH/REAL.BAT", RunProgFile("Real", "C:", "\\U\\", "P"));
        fresh.Write('D', "MENU/REAL.BAT", RunProgFile("Real", "C:", "\\U\\", "P"));
        fresh.Write('C', "U/P.EXE", "program");
        ASSERT_EQ(0, ChDir("C:\\TOOLS"));
        ASSERT_EQ(0, ChDir("D:\\WORK"));
        SetDisk(c.startDrive);
        strcpy(PathToBatch, c.batchPath);
        RefreshMenuList();
        EXPECT_EQ((ItemRows{"Real|REAL.BAT|"}), Items());
        EXPECT_EQ(c.startDrive, GetDisk());
        char dir[DOS_PATH_MAX];
        ASSERT_EQ(0, GetCurDir(3, dir, sizeof dir));
        EXPECT_STREQ("C:\\TOOLS", dir);
        ASSERT_EQ(0, GetCurDir(4, dir, sizeof dir));
        EXPECT_STREQ("D:\\WORK", dir);
    }
}

TEST_F(ScanTest, ABatchDirectoryAtTheRootOfADriveIsTheRoot) {
    drives.MakeDir('C', "TOOLS");
    drives.Write('C', "TOOLS/DECOY.BAT", RunProgFile("Decoy", "C:", "\\U\\", "P"));
    drives.Write('C', "ROOT.BAT", RunProgFile("Root", "C:", "\\U\\", "P"));
    Program('C', "U/P.EXE");
    ASSERT_EQ(0, ChDir("C:\\TOOLS"));
    strcpy(PathToBatch, "C:\\");
    RefreshMenuList();
    EXPECT_EQ((ItemRows{"Root|ROOT.BAT|"}), Items());
    char dir[DOS_PATH_MAX];
    ASSERT_EQ(0, GetCurDir(3, dir, sizeof dir));
    EXPECT_STREQ("C:\\TOOLS", dir);
}

// A mistyped batch directory must not cost the user the catalogue, and
// must never make the scan read some other directory.
TEST_F(ScanTest, AMissingBatchDirectoryKeepsTheSavedCatalogue) {
    drives.MakeDir('C', "TOOLS");
    drives.Write('C', "TOOLS/DECOY.BAT", RunProgFile("Decoy", "C:", "\\U\\", "P"));
    Program('C', "U/P.EXE");
    drives.Write('C', "MENU/MENULIST.DAT", kOldCatalogue);
    ASSERT_EQ(0, ChDir("C:\\TOOLS"));
    for (const char* path : {"C:\\NOPE\\", "Q:\\BATCH\\"}) {
        SCOPED_TRACE(path);
        strcpy(PathToBatch, path);
        RefreshFlag = 0;
        std::string notice;
        headless::Idle(1);
        headless::Action([&] { notice = Trimmed(headless::Row(5)); });
        headless::Key(KEY_ENTER);
        RefreshMenuList();
        EXPECT_EQ(std::string(" Batch directory ") + path + " not found - nothing scanned.", notice);
        EXPECT_EQ((ItemRows{"[  Sub-Menu OLDMENU  ]||", "Old Item|OLD.BAT|OLDMENU"}), Items());
        EXPECT_EQ(kOldCatalogue, MenuList());
        EXPECT_EQ(0u, headless::Pending());
        EXPECT_EQ(2, GetDisk());
        char dir[DOS_PATH_MAX];
        ASSERT_EQ(0, GetCurDir(3, dir, sizeof dir));
        EXPECT_STREQ("C:\\TOOLS", dir);
    }
}

TEST_F(ScanTest, AMissingBatchDirectoryWithNoSavedCatalogueWritesAnEmptyOne) {
    strcpy(PathToBatch, "C:\\NOPE\\");
    RefreshMenuList();
    EXPECT_EQ(0, NumOfItems);
    EXPECT_TRUE(drives.Exists('C', "MENU/MENULIST.DAT"));
    EXPECT_EQ("", MenuList());
}

TEST_F(ScanTest, TheClosingWaitRunsTheScreenSaverAfterAMinute) {
    UsualBatchDirectory();
    RefreshFlag = 0;
    headless::Idle(5);
    headless::Key(KEY_ENTER);
    RefreshMenuList();
    EXPECT_EQ(0, headless::DelayedMs());   // five seconds: no saver

    // Idle time counts from the start of the refresh: a rebuild of a
    // minute starts the saver at the first check of the wait.
    RefreshFlag = 0;
    headless::Action([] { AdvanceClockMs(61000); });
    headless::Idle(62);            // the clock stands still during the scan
    std::string during;            // the saver covers the message
    headless::Action([&] { during = headless::Row(1) + headless::Row(13); });
    headless::Idle(1);
    headless::Key(KEY_ENTER);      // ends the saver, and is not taken as the key
    headless::Idle(2);
    std::string message;
    headless::Action([&] { message = Trimmed(headless::Row(13)); });
    headless::Key(KEY_ENTER);
    RefreshMenuList();
    EXPECT_EQ(during.find("Menu Maintenance Program"), std::string::npos) << during;
    EXPECT_EQ(during.find("Refreshed"), std::string::npos) << during;
    EXPECT_NE(during.find("  "), std::string::npos) << "the saver's letter-spaced text: " << during;
    EXPECT_EQ(" The Menu Item List has been Refreshed!", message);
    EXPECT_EQ(0u, headless::Pending());
}

}  // namespace
