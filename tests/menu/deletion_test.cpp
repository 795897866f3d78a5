// Deleting a program's directory tree (Alt-X) and an item's batch file
// (Alt-D): what goes, what stays, the report window, and the trees that
// are refused.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "menu/maintenance/deletion.h"
#include "platform/drives.h"
#include "platform/keyboard.h"
#include "platform/treedelete.h"
#include "tests/menu/deletionrun.h"
#include "tests/support/sentinel.h"
#include "tests/support/undeletable.h"

namespace fs = std::filesystem;

namespace {

TEST_F(DeletionTest, TreeGoesDepthFirstButHiddenFilesTheirDirectoriesAndWhatLinksReachStay) {
    Sentinel outside(drives->Root() + "/outside");
    drives->Write('C', "GAMES/UW2/UW2.EXE", "x");
    drives->Write('C', "GAMES/UW2/DATA/LEVEL.DAT", "x");
    drives->Write('C', "GAMES/UW2/DATA/LOCKED.DAT", "x");
    fs::permissions(drives->Path('C', "GAMES/UW2/DATA/LOCKED.DAT"), fs::perms::owner_read);
    drives->Write('C', "GAMES/UW2/SAVE/.hidden", "x");
    drives->Write('C', "GAMES/UW2/SAVE/GAME1.SAV", "x");
    fs::create_directory_symlink(outside.dir, drives->Path('C', "GAMES/UW2/LINKDIR"));
    fs::create_symlink(outside.dir + "/RO.TXT", drives->Path('C', "GAMES/UW2/LINKFILE"));
    GotoXY(1, 3);
    EXPECT_EQ(KillDir("C:", "\\GAMES\\UW2\\"), KILL_ALL_GONE) << "all went that may go";

    EXPECT_FALSE(drives->Exists('C', "GAMES/UW2/UW2.EXE"));
    EXPECT_FALSE(drives->Exists('C', "GAMES/UW2/DATA")) << "a read-only file is deleted";
    EXPECT_FALSE(fs::is_symlink(drives->Path('C', "GAMES/UW2/LINKDIR")));
    EXPECT_FALSE(fs::is_symlink(drives->Path('C', "GAMES/UW2/LINKFILE")));
    EXPECT_FALSE(drives->Exists('C', "GAMES/UW2/SAVE/GAME1.SAV"));
    EXPECT_TRUE(drives->Exists('C', "GAMES/UW2/SAVE/.hidden"));
    EXPECT_TRUE(outside.Intact()) << "links are deleted as links, never followed";
    // Each line names what is gone, or says what stays.
    EXPECT_EQ(ReportRows(), (std::vector<std::string>{
                                " Deleting file C:\\GAMES\\UW2\\DATA\\LEVEL.DAT",
                                " Deleting file C:\\GAMES\\UW2\\DATA\\LOCKED.DAT",
                                " Removing empty subdirectory C:\\GAMES\\UW2\\DATA",
                                " Deleting file C:\\GAMES\\UW2\\LINKDIR",
                                " Deleting file C:\\GAMES\\UW2\\LINKFILE",
                                " Deleting file C:\\GAMES\\UW2\\SAVE\\GAME1.SAV",
                                " Keeping subdirectory C:\\GAMES\\UW2\\SAVE",
                                " Deleting file C:\\GAMES\\UW2\\UW2.EXE",
                                " Keeping subdirectory C:\\GAMES\\UW2",
                            }));
}

// Host names that are no 8.3 names are known by aliases, and twins in case
// by an alias too; "program-42621", "program-beta" and "program-98679" make
// one alias, numbered in the order they were made, so the later ones move
// down as the first goes.  While the tree goes, no name may come to stand
// for another entry (a link entered as the directory the search saw) or for
// none (the deletion ending on a file not found).
TEST_F(DeletionTest, NamesInTheTreeKeepStandingForTheirEntriesWhileItGoes) {
    struct Entry {
        const char* name;
        char kind;                          // f file, d directory holding a file, l link to outside
    };
    const std::vector<std::vector<Entry>> trees = {
        {{"longname1", 'f'}, {"longname2", 'd'}, {"longname3", 'l'}, {"longname4", 'f'}},
        {{"LONGDI~1", 'l'}, {"Long Directory", 'd'}, {"longdi~2", 'f'}},
        {{"SUB", 'l'}, {"sub", 'd'}, {"Sub", 'f'}},
        {{"SUB", 'd'}, {"sub", 'l'}},
        {{"LONGNA~1", 'f'}, {"longname", 'd'}, {"longname.x", 'l'}},
        {{"program-42621", 'f'}, {"program-beta", 'l'}, {"program-98679", 'd'}},
    };
    for (const auto& tree : trees) {
        Sentinel outside(drives->Root() + "/outside");
        std::string trace;
        drives->MakeDir('C', "GAMES/UW2");
        for (const Entry& e : tree) {
            std::string rel = std::string("GAMES/UW2/") + e.name;
            trace += std::string(" ") + e.name + ":" + e.kind;
            if (e.kind == 'f') drives->Write('C', rel, "x");
            if (e.kind == 'd') drives->Write('C', rel + "/F.DAT", "x");
            if (e.kind == 'l') fs::create_directory_symlink(outside.dir, drives->Path('C', rel));
        }
        ClrScr();
        GotoXY(1, 3);
        int code = ExitCodeOf([&] { KillDir("C:", "\\GAMES\\UW2\\"); });
        EXPECT_EQ(code, -1) << trace << "\n" << ScreenText();
        EXPECT_TRUE(outside.Intact()) << trace << "\n" << ScreenText();
        EXPECT_FALSE(drives->Exists('C', "GAMES/UW2")) << trace << "\n" << ScreenText();
        std::error_code ec;
        fs::remove_all(drives->Path('C', "GAMES"), ec);
        fs::remove_all(outside.dir, ec);
    }
}

TEST_F(DeletionTest, TheDriveStepsOutOfACurrentDirectoryInsideTheTree) {
    drives->Write('C', "GAMES/UW2/SAVE/DEEP/F.DAT", "x");
    ASSERT_EQ(ChDir("C:\\GAMES\\UW2\\SAVE\\DEEP"), 0);
    SetDisk(3);                             // D: current; KillDir makes C: current itself
    KillDir("C:", "\\GAMES\\UW2\\");
    EXPECT_FALSE(drives->Exists('C', "GAMES/UW2"));
    EXPECT_EQ(GetDisk(), 2);
    char cur[LINE_BUF];
    GetCurDir(0, cur, sizeof cur);
    EXPECT_STREQ(cur, "C:\\GAMES");
}

// The program path as the batch file spells it need not be the DOS name the
// drive gives for its current directory: another case, a host name for
// which the drive shows an alias, a ".." on the way.
TEST_F(DeletionTest, TheDriveStepsOutWhateverSpellingThePathHas) {
    struct Case {
        const char *host, *current, *path;
    } cases[] = {
        {"longgames/UW2", "C:\\LOF113~1\\UW2\\SAVE", "\\longgames\\uw2\\"},
        {"GAMES/UW2", "C:\\GAMES\\UW2\\SAVE", "\\GAMES\\..\\GAMES\\UW2\\"},
    };
    for (const Case& c : cases) {
        drives->Write('C', std::string(c.host) + "/SAVE/F.DAT", "x");
        ASSERT_EQ(ChDir(c.current), 0) << c.current;
        KillDir("C:", c.path);
        EXPECT_FALSE(drives->Exists('C', c.host)) << c.path << "\n" << ScreenText();
    }
}

TEST_F(DeletionTest, AltXOnDriveXDeletesFromEveryStandardDriveInListOrder) {
    snprintf(StandardDriveList, sizeof StandardDriveList, "DC");
    drives->Write('C', "GAMES/UW2/C.EXE", "x");
    drives->Write('D', "GAMES/UW2/D.EXE", "x");
    drives->Write('C', "GAMES/OTHER.EXE", "x");
    int index = ShowItem("X:", "\\GAMES\\UW2\\");
    headless::Idle(1);
    headless::Keys("y");
    EXPECT_EQ(DeleteViewedProg(parsed, index), 1);
    EXPECT_FALSE(drives->Exists('C', "GAMES/UW2"));
    EXPECT_FALSE(drives->Exists('D', "GAMES/UW2"));
    EXPECT_TRUE(drives->Exists('C', "GAMES/OTHER.EXE"));
    EXPECT_TRUE(drives->Exists('C', "BATCH/UW2.BAT")) << "the batch file stays";
    EXPECT_EQ(Trim(Row(3)), " Deleting file D:\\GAMES\\UW2\\D.EXE");
    EXPECT_EQ(Trim(Row(4)), " Removing empty subdirectory D:\\GAMES\\UW2");
    EXPECT_EQ(Trim(Row(5)), " Deleting file C:\\GAMES\\UW2\\C.EXE");
    for (int i = 0; i < NumOfDisplayedItems; i++) EXPECT_STRNE(DisplayedItemList[i].Name, "Underworld");
    for (int i = 0; i < NumOfItems; i++) EXPECT_STRNE(ItemList[i].BatchName, "UW2.BAT");
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT").find("UW2.BAT"), std::string::npos);
}

TEST_F(DeletionTest, ALongReportScrollsRowsThreeToTwentyThreeOnly) {
    for (int i = 0; i < 30; i++) drives->Write('C', "GAMES/UW2/F" + std::to_string(i) + ".DAT", "x");
    int index = ShowItem("C:", "\\GAMES\\UW2\\");
    headless::Idle(1);
    headless::Keys("Y");
    EXPECT_EQ(DeleteViewedProg(parsed, index), 1);
    EXPECT_EQ(Trim(Row(1)), "Deleting 'Underworld'....");
    EXPECT_EQ(headless::Attr(80, 1), 0x1F);
    EXPECT_EQ(Trim(Row(25)), "Please wait");
    EXPECT_EQ(headless::Attr(80, 25), 0x1F);
    EXPECT_EQ(Trim(Row(23)), " Removing empty subdirectory C:\\GAMES\\UW2");
    std::set<std::string> shown;
    for (int r = 3; r <= 22; r++) {
        EXPECT_EQ(Row(r).rfind(" Deleting file C:\\GAMES\\UW2\\F", 0), 0u) << r << "\n" << ScreenText();
        shown.insert(Row(r));
    }
    EXPECT_EQ(shown.size(), 20u) << "the last 20 of 30 files, each once";
    EXPECT_EQ(Trim(Row(2)), "") << "row 2 is not part of the window";
    EXPECT_EQ(Trim(Row(24)), "");
}

// A line that ran on into row 24 would be left behind when the window
// scrolls; a name too long for its row keeps the end that names it.
TEST_F(DeletionTest, ALongNameKeepsItsEndOnOneRowOfTheWindow) {
    std::string deep = "GAMES/UW2";
    for (int i = 0; i < 8; i++) deep += "/SUBDIR" + std::to_string(i);
    drives->Write('C', deep + "/LASTFILE.DAT", "x");
    ClrScr();
    GotoXY(1, 3);
    EXPECT_EQ(KillDir("C:", "\\GAMES\\UW2\\"), KILL_ALL_GONE);
    std::vector<std::string> rows = ReportRows();
    ASSERT_EQ(rows.size(), 10u) << ScreenText();
    EXPECT_EQ(rows[0], " Deleting file ...\\SUBDIR2\\SUBDIR3\\SUBDIR4\\SUBDIR5\\SUBDIR6\\SUBDIR7\\LASTFILE.DAT");
    EXPECT_EQ(rows[1], " Removing empty subdirectory ...SUBDIR2\\SUBDIR3\\SUBDIR4\\SUBDIR5\\SUBDIR6\\SUBDIR7");
    for (const std::string& row : rows) EXPECT_LE(row.size(), 79u) << row;
    EXPECT_EQ(Trim(Row(14)), "") << "no line ran on";
    EXPECT_FALSE(drives->Exists('C', "GAMES/UW2"));
}

TEST_F(DeletionTest, TreesThatMayNotGo) {
    Sentinel outside(drives->Root() + "/outside");
    drives->MakeDir('C', "GAMES/UW2");
    drives->MakeDir('C', "SYS/BATCH");
    fs::create_directory_symlink(outside.dir, drives->Path('C', "ELSEWHERE"));
    fs::create_directory_symlink(drives->Path('C', "MENU"), drives->Path('C', "GAMES/MENULINK"));
    fs::create_directory_symlink(drives->Path('C', "SYS"), drives->Path('C', "Program Files"));
    drives->MakeDir('D', "SYS");
    // Drive E inside C:\HOST, drive F reached through the link C:\VIA\LINK.
    drives->MakeDir('C', "HOST/EE");
    drives->MakeDir('C', "STORE/FF");
    fs::create_directories(drives->Path('C', "VIA"));
    fs::create_directory_symlink(drives->Path('C', "STORE"), drives->Path('C', "VIA/LINK"));
    LoadDriveTable((drives->DriveTable() + ";E=" + drives->Path('C', "HOST/EE") + ";F=" +
                    drives->Path('C', "VIA/LINK/FF")).c_str());
    snprintf(PathToBatch, sizeof PathToBatch, "C:\\SYS\\BATCH\\");
    struct Case {
        const char *drive, *path;
        TreeVerdict verdict;
    } cases[] = {
        {"C:", "\\GAMES\\UW2\\", TREE_MAY_GO},
        {"c:", "\\games\\uw2\\", TREE_MAY_GO},
        {"C:", "\\NOWHERE\\", TREE_MAY_GO},                 // nothing to delete
        {"C:", "\\", TREE_IS_ROOT},
        {"D:", "\\", TREE_IS_ROOT},
        {"C:", "\\GAMES\\..\\", TREE_IS_ROOT},
        {"C:", "\\ELSEWHERE\\", TREE_OUTSIDE_DRIVE},
        {"C:", "\\ELSEWHERE\\INNER\\", TREE_OUTSIDE_DRIVE},
        {"C:", "\\SYS\\", TREE_HOLDS_BATCH},
        {"C:", "\\SYS\\BATCH\\", TREE_HOLDS_BATCH},
        {"C:", "\\MENU\\", TREE_HOLDS_MENU},
        {"C:", "\\GAMES\\MENULINK\\", TREE_HOLDS_MENU},
        {"C:", "\\sys\\", TREE_HOLDS_BATCH},
        {"C:", "\\PRCAA6~1\\", TREE_HOLDS_BATCH},          // "Program Files", a link to C:\SYS
        {"C:", "\\PRCAA6~1\\..\\..\\", TREE_IS_ROOT},
        {"C:", "\\GAMES\\MENULINK\\..\\", TREE_MAY_GO},   // ".." of a link is the link's parent here
        {"D:", "\\SYS\\", TREE_MAY_GO},
        {"C:", "\\HOST\\", TREE_HOLDS_DRIVE},
        {"C:", "\\HOST\\EE\\", TREE_HOLDS_DRIVE},          // E's root itself
        {"E:", "\\", TREE_IS_ROOT},
        {"C:", "\\VIA\\", TREE_HOLDS_DRIVE},                 // F's root is reached through it
        {"C:", "\\STORE\\", TREE_HOLDS_DRIVE},               // F's root really is in it
        {"C:", "\\GAMES", TREE_BAD_NAME},                   // would match names beginning GAMES
        {"C:", "GAMES\\", TREE_BAD_NAME},                   // relative to the current directory
        {"C", "\\GAMES\\", TREE_BAD_NAME},
        {"GAMES", "\\UW2\\", TREE_BAD_NAME},
        {"C:", "", TREE_BAD_NAME},
    };
    for (const Case& c : cases) {
        DeletionTree tree;
        EXPECT_EQ(CheckTreeMayGo(c.drive, c.path, &tree), c.verdict) << c.drive << c.path;
    }
    EXPECT_TRUE(outside.Intact());
}

TEST_F(DeletionTest, ARefusedTreeShowsItsErrorRowAndNothingIsAskedOrDeleted) {
    struct Case {
        const char *drive, *dir, *error;
    } cases[] = {
        {"C:", "\\", "ERROR : The program path is the root of the drive and cannot be deleted!"},
        {"X:", "\\", "ERROR : The program path is the root of the drive and cannot be deleted!"},
        {"C:", "\\MENU\\", "ERROR : The program directory holds the menu program: it cannot be deleted!"},
        {"C:", "\\BATCH\\", "ERROR : The program directory holds the batch directory: it cannot be deleted!"},
    };
    drives->Write('C', "MENU/DOSPILOT.CFG", "cfg");
    for (const Case& c : cases) {
        NumOfItems = 0;
        int index = ShowItem(c.drive, c.dir);
        headless::ClearStdout();
        int beeps = headless::Beeps();
        EXPECT_EQ(DeleteViewedProg(parsed, index), 0) << c.dir;
        EXPECT_EQ(Trim(Row(25)), c.error);
        EXPECT_EQ(headless::Attr(80, 25), 0x4F);
        EXPECT_EQ(headless::Beeps(), beeps + 1);
        EXPECT_EQ(headless::Pending(), 0u);
        EXPECT_TRUE(drives->Exists('C', "MENU/DOSPILOT.CFG"));
        EXPECT_TRUE(drives->Exists('C', "BATCH/UW2.BAT"));
        EXPECT_EQ(NumOfItems, 3) << "both items and the GAMES entry stay";
    }
}

TEST_F(DeletionTest, AFileThatCannotBeDeletedEndsTheProgramAndTheReportTellsWhatWent) {
    for (int i = 0; i < 6; i++) drives->Write('C', "GAMES/UW2/F" + std::to_string(i) + ".DAT", "x");
    std::string stuck = drives->Path('C', "GAMES/UW2/F3.DAT");
    if (!MakeUndeletable(stuck, true)) GTEST_SKIP() << "no immutable flag on this file system";
    int index = ShowItem("C:", "\\GAMES\\UW2\\");
    headless::Idle(1);
    headless::Keys("Y");
    int code = ExitCodeOf([&] { DeleteViewedProg(parsed, index); });
    MakeUndeletable(stuck, false);
    EXPECT_EQ(code, 1);
    std::string screen;
    for (int r = 1; r <= 25; r++) screen += Trim(Row(r)) + "\n";
    size_t error = screen.find("ERROR : Unable to delete C:\\GAMES\\UW2\\F3.DAT");
    ASSERT_NE(error, std::string::npos) << screen;
    EXPECT_EQ(screen.find(" Deleting file C:\\GAMES\\UW2\\F3.DAT"), std::string::npos) << "it is not gone";
    EXPECT_EQ(ReportRows().back(), "ERROR : Unable to delete C:\\GAMES\\UW2\\F3.DAT") << "in the report window";
    for (int i = 0; i < 6; i++) {
        std::string name = "F" + std::to_string(i) + ".DAT";
        bool reported = screen.find(" Deleting file C:\\GAMES\\UW2\\" + name) < error;
        bool gone = !drives->Exists('C', "GAMES/UW2/" + name);
        if (i == 3) continue;
        EXPECT_EQ(gone, reported) << name << ": reported deleted exactly when it is gone";
    }
    EXPECT_TRUE(drives->Exists('C', "GAMES/UW2/F3.DAT"));
    EXPECT_TRUE(drives->Exists('C', "GAMES/UW2/F5.DAT")) << "the deletion ends at the file";
    EXPECT_FALSE(drives->Exists('C', "MENU/MENULIST.DAT")) << "the catalogue file is not rewritten";
}

TEST_F(DeletionTest, AltDAskedNDeletesNothingAndYDeletesTheBatchFileOnly) {
    drives->Write('C', "GAMES/UW2/UW2.EXE", "x");
    int index = ShowItem("C:", "\\GAMES\\UW2\\");
    headless::Idle(1);
    headless::Keys("qn");                   // only Y and N answer
    EXPECT_EQ(DeleteViewedBatch(parsed, index), 0);
    EXPECT_EQ(Trim(Row(25)), "Delete batch file 'C:\\BATCH\\UW2.BAT' [Y/N]?");
    EXPECT_EQ(headless::Attr(1, 25), 0x4F);
    EXPECT_TRUE(drives->Exists('C', "BATCH/UW2.BAT"));

    headless::Idle(1);
    headless::Keys("y");
    EXPECT_EQ(DeleteViewedBatch(parsed, index), 1);
    EXPECT_FALSE(drives->Exists('C', "BATCH/UW2.BAT"));
    EXPECT_TRUE(drives->Exists('C', "GAMES/UW2/UW2.EXE")) << "the program is untouched";
    EXPECT_EQ(drives->Read('C', "MENU/MENULIST.DAT").find("UW2.BAT"), std::string::npos);
    EXPECT_STREQ(DisplayedItemList[2].Name, "Chess");
}

TEST_F(DeletionTest, AnUnreadBatchFileIsNeitherDeletedNorItsProgram) {
    drives->Write('C', "GAMES/UW2/UW2.EXE", "x");
    int index = ShowItem("C:", "\\GAMES\\UW2\\");
    EXPECT_EQ(DeleteViewedBatch(0, index), 0);
    EXPECT_EQ(Trim(Row(25)), "ERROR : The batch file could not be read and cannot be Deleted!");
    EXPECT_EQ(DeleteViewedProg(0, index), 0);
    EXPECT_EQ(Trim(Row(25)), "ERROR : The batch file could not be read and the program cannot be deleted!");
    EXPECT_TRUE(drives->Exists('C', "BATCH/UW2.BAT"));
    EXPECT_TRUE(drives->Exists('C', "GAMES/UW2/UW2.EXE"));
}

TEST_F(DeletionTest, DeletingTheLastItemOfASubMenuClimbs) {
    drives->Write('C', "BATCH/FS.BAT", "@ECHO OFF\r\nREM Sub-Menu: GAMES,FLIGHT\r\nCALL RUNPROG Flight C: \\FS\\ FS");
    StoreItem("Flight", "FS.BAT", "GAMES,FLIGHT");
    StoreItem("Chess", "CHESS.BAT", "");
    SortItemList();
    snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "GAMES,FLIGHT");
    RefreshSubMenu();
    ASSERT_STREQ(DisplayedItemList[2].Name, "Flight");
    short ok = ParseBatch("C:\\BATCH\\FS.BAT");
    headless::Idle(1);
    headless::Keys("Y");
    EXPECT_EQ(DeleteViewedBatch(ok, 2), 1);
    EXPECT_EQ(SubMenuDepth, 0);
    EXPECT_STREQ(CurrentSubMenu, "");
    EXPECT_STREQ(DisplayedItemList[1].Name, "Chess");
    EXPECT_EQ(NumOfItems, 1) << "both sub-menu entries went with their last item";
}

}  // namespace
