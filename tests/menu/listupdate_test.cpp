// The list operations of batch maintenance on a real catalogue and batch
// directory: removing items with the sub-menu entries they leave empty,
// replacing the form's item, the re-test of every program, deleting one
// file, and the rebuild that climbs out of emptied sub-menus.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "menu/catalogue/parser.h"
#include "menu/catalogue/store.h"
#include "menu/display/displist.h"
#include "menu/maintenance/batchform.h"
#include "menu/maintenance/maintenance.h"
#include "platform/files.h"
#include "tests/menu/menurun.h"

namespace {

struct Entry {
    std::string description, batch, path;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{'" << e.description << "', '" << e.batch << "', '" << e.path << "'}";
}

using Entries = std::vector<Entry>;

Entries Catalogue() {
    Entries all;
    for (int i = 0; i < NumOfItems; i++)
        all.push_back({ItemList[i].Description, ItemList[i].BatchName, ItemList[i].SubMenuPath});
    return all;
}

std::vector<std::string> DisplayedNames() {
    std::vector<std::string> names;
    for (int i = 0; i < NumOfDisplayedItems; i++) names.push_back(DisplayedItemList[i].Name);
    return names;
}

int IndexOfBatch(const char* batchName) {
    for (int i = 0; i < NumOfItems; i++)
        if (strcmp(ItemList[i].BatchName, batchName) == 0) return i;
    return -1;
}

std::string RunProgFile(const std::string& desc, const std::string& drive, const std::string& dir,
                        const std::string& prog, const std::string& subMenu = "") {
    std::string text = "@ECHO OFF\r\n";
    if (!subMenu.empty()) text += "REM Sub-Menu: " + subMenu + "\r\n";
    return text + "CALL RUNPROG " + desc + " " + drive + " " + dir + " " + prog + "    ";
}

class ListUpdateTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetDefaultConfig();
        DeriveDriveCharSet();
        NewItemList();
        for (auto& field : BatchField) field[0] = '\0';
    }
    // Items as a load of MENULIST.DAT leaves them: stored, then sorted.
    static void Load(const Entries& items) {
        NewItemList();
        for (const Entry& e : items) StoreItem(e.description.c_str(), e.batch.c_str(), e.path.c_str());
        SortItemList();
    }
    static void OpenLevel(const char* path) {
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", path);
        RefreshSubMenu();
    }
    static void Form(const char* name, const char* desc, const char* drive, const char* path, const char* exe,
                     const char* subMenu) {
        const char* values[] = {name, desc, drive, path, exe, "", "", "", "", "", "", subMenu};
        for (int i = 0; i < NUM_BATCH_FIELDS; i++) snprintf(BatchField[i], LINE_BUF, "%s", values[i]);
    }
};

const Entries kGames = {
    {"Flight Sim", "FS.BAT", "GAMES,FLIGHT SIMS"},
    {"Text Editor", "EDIT.BAT", ""},
};

TEST_F(ListUpdateTest, RemovingAnItemTakesTheSubMenuEntriesOfTheLevelsItLeavesEmpty) {
    struct Case {
        const char* what;
        Entries items;
        const char* removed;
        Entries left;
    } cases[] = {
        {"the only item two levels down: both levels go",
         kGames, "FS.BAT",
         {{"Text Editor", "EDIT.BAT", ""}}},
        {"the parent level keeps an item: only the deeper level goes",
         {{"Flight Sim", "FS.BAT", "GAMES,FLIGHT SIMS"}, {"Chess", "CHESS.BAT", "GAMES"}}, "FS.BAT",
         {{"[  Sub-Menu GAMES  ]", "", ""}, {"Chess", "CHESS.BAT", "GAMES"}}},
        {"the level keeps another item: nothing else goes",
         {{"Flight Sim", "FS.BAT", "GAMES"}, {"Chess", "CHESS.BAT", "GAMES"}}, "CHESS.BAT",
         {{"[  Sub-Menu GAMES  ]", "", ""}, {"Flight Sim", "FS.BAT", "GAMES"}}},
        {"a level holding only a deeper sub-menu keeps its entry",
         {{"Flight Sim", "FS.BAT", "GAMES,FLIGHT SIMS"}, {"Chess", "CHESS.BAT", "GAMES"}}, "CHESS.BAT",
         {{"[  Sub-Menu FLIGHT SIMS  ]", "", "GAMES"}, {"[  Sub-Menu GAMES  ]", "", ""},
          {"Flight Sim", "FS.BAT", "GAMES,FLIGHT SIMS"}}},
        {"the last entry of the catalogue",
         {{"Text Editor", "EDIT.BAT", ""}}, "EDIT.BAT", {}},
        {"a hand-made item that reads like a sub-menu entry is an item, not the entry",
         {{"[  Sub-Menu GAMES  ]", "FAKE.BAT", ""}, {"Chess", "CHESS.BAT", "GAMES"}}, "CHESS.BAT",
         {{"[  Sub-Menu GAMES  ]", "FAKE.BAT", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.items);
        RemoveItem(IndexOfBatch(c.removed), "");
        EXPECT_EQ(c.left, Catalogue());
    }
}

TEST_F(ListUpdateTest, TheLevelArgumentNamesTheLevelThatMayHaveBecomeEmpty) {
    // An item catalogued in GAMES whose displayed entry says TOOLS (as after
    // an edit that moved it): the level given is the one looked at.
    Load({{"Chess", "CHESS.BAT", "GAMES"}, {"Note Book", "NOTES.BAT", "TOOLS"}});
    RemoveItem(IndexOfBatch("NOTES.BAT"), "GAMES");
    EXPECT_EQ((Entries{{"[  Sub-Menu GAMES  ]", "", ""}, {"[  Sub-Menu TOOLS  ]", "", ""},
                       {"Chess", "CHESS.BAT", "GAMES"}}),
              Catalogue());
}

TEST_F(ListUpdateTest, RemovingADisplayedEntryRemovesEveryCatalogueItemOfItsBatchName) {
    // Two items of one batch file (only a hand-edited MENULIST.DAT has
    // them): the sub-menu entry that leaves with the first lies before the
    // second, which must not be skipped.
    Load({{"Chess", "DUP.BAT", "ONE"}, {"Chess Too", "DUP.BAT", "TWO"}, {"Text Editor", "EDIT.BAT", ""}});
    OpenLevel("ONE");
    ASSERT_EQ((std::vector<std::string>{"EXIT FROM MENU", "[  Return to the Main Menu  ]", "Chess",
                                        "EDIT SYSTEM CONFIGURATION", "CREATE NEW BATCH FILE",
                                        "REFRESH MENU ITEM LIST"}),
              DisplayedNames());
    RemoveDisplayedItem(2, "ONE");
    EXPECT_EQ((Entries{{"Text Editor", "EDIT.BAT", ""}}), Catalogue());
    EXPECT_EQ((std::vector<std::string>{"EXIT FROM MENU", "[  Return to the Main Menu  ]",
                                        "EDIT SYSTEM CONFIGURATION", "CREATE NEW BATCH FILE",
                                        "REFRESH MENU ITEM LIST"}),
              DisplayedNames());
}

TEST_F(ListUpdateTest, RemovingASubMenuEntryFromTheDisplayLeavesTheCatalogue) {
    Load(kGames);
    OpenLevel("");
    ASSERT_EQ("[  Sub-Menu GAMES  ]", std::string(DisplayedItemList[1].Name));
    Entries before = Catalogue();
    RemoveDisplayedItem(1, "");
    EXPECT_EQ(before, Catalogue());
    EXPECT_EQ(5, NumOfDisplayedItems);
    EXPECT_EQ("Text Editor", std::string(DisplayedItemList[1].Name));
}

TEST_F(ListUpdateTest, TheFormsItemReplacesEveryItemOfItsBatchName) {
    drives->Write('C', "GAMES/FS5/FS5.EXE", "program");
    struct Case {
        const char* what;
        Entries items;
        const char* omit;
        const char* exe;
        short changed;
        Entries after;
    } cases[] = {
        {"a new item in a new sub-menu of two levels", {{"Text Editor", "EDIT.BAT", ""}}, "Y", "FS5", 1,
         {{"[  Sub-Menu FLIGHT SIMS  ]", "", "GAMES"}, {"[  Sub-Menu GAMES  ]", "", ""},
          {"Flight Sim 5", "FS5.BAT", "GAMES,FLIGHT SIMS"}, {"Text Editor", "EDIT.BAT", ""}}},
        {"an item of that name in another level is replaced, its level going with it",
         {{"Old Sim", "fs5.bat", "OLD"}, {"Text Editor", "EDIT.BAT", ""}}, "Y", "FS5", 1,
         {{"[  Sub-Menu FLIGHT SIMS  ]", "", "GAMES"}, {"[  Sub-Menu GAMES  ]", "", ""},
          {"Flight Sim 5", "FS5.BAT", "GAMES,FLIGHT SIMS"}, {"Text Editor", "EDIT.BAT", ""}}},
        {"an absent program while absent ones are omitted: nothing changes",
         {{"Text Editor", "EDIT.BAT", ""}}, "Y", "GONE", 0,
         {{"Text Editor", "EDIT.BAT", ""}}},
        {"an absent program replacing an item: the old item goes, none comes",
         {{"Old Sim", "FS5.BAT", "OLD"}, {"Text Editor", "EDIT.BAT", ""}}, "Y", "GONE", 1,
         {{"Text Editor", "EDIT.BAT", ""}}},
        {"an absent program while all are listed", {}, "N", "GONE", 1,
         {{"[  Sub-Menu FLIGHT SIMS  ]", "", "GAMES"}, {"[  Sub-Menu GAMES  ]", "", ""},
          {"Flight Sim 5", "FS5.BAT", "GAMES,FLIGHT SIMS"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.items);
        snprintf(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "%s", c.omit);
        Form("FS5", "Flight_Sim_5", "C:", "\\GAMES\\FS5\\", c.exe, "GAMES,FLIGHT SIMS");
        EXPECT_EQ(c.changed, AddNewItem());
        EXPECT_EQ(c.after, Catalogue());
    }
}

class StillFoundTest : public ListUpdateTest {
protected:
    void SetUp() override {
        ListUpdateTest::SetUp();
        drives->Write('C', "GAMES/FS/FS.EXE", "program");
        drives->Write('C', "BATCH/FS.BAT", RunProgFile("Flight_Sim", "C:", "\\GAMES\\FS\\", "FS", "GAMES"));
        drives->Write('C', "BATCH/GONE.BAT", RunProgFile("Gone", "C:", "\\GONE\\", "GONE", "GAMES,OLD"));
        drives->Write('C', "BATCH/NOTRUN.BAT", "@ECHO OFF\r\necho no call line\r\n");
        Load({{"Flight Sim", "FS.BAT", "GAMES"},
              {"Gone", "GONE.BAT", "GAMES,OLD"},
              {"Missing", "MISSING.BAT", ""},
              {"Not Run", "NOTRUN.BAT", ""}});
    }
};

TEST_F(StillFoundTest, ItemsWhoseProgramsHaveGoneLeaveWhileAbsentOnesAreOmitted) {
    CheckStillFound();
    EXPECT_EQ((Entries{{"[  Sub-Menu GAMES  ]", "", ""},
                       {"Flight Sim", "FS.BAT", "GAMES"},
                       {"Missing", "MISSING.BAT", ""},
                       {"Not Run", "NOTRUN.BAT", ""}}),
              Catalogue());
    EXPECT_NE(std::string::npos, headless::Stdout().find("Cannot open batch file C:\\BATCH\\MISSING.BAT\n"));
}

TEST_F(StillFoundTest, EveryItemStaysWhileAllAreListed) {
    snprintf(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "N");
    Entries before = Catalogue();
    CheckStillFound();
    EXPECT_EQ(before, Catalogue());
}

TEST_F(ListUpdateTest, DeleteFileRemovesAReadOnlyFile) {
    drives->Write('C', "BATCH/GAMES.BAT", "x");
    ASSERT_EQ(0, SetReadOnly("C:\\BATCH\\GAMES.BAT"));
    DeleteFile("C:\\BATCH\\GAMES.BAT");
    EXPECT_FALSE(drives->Exists('C', "BATCH/GAMES.BAT"));
}

TEST_F(ListUpdateTest, DeleteFileEndsTheProgramWhenTheFileCannotBeDeleted) {
    drives->MakeDir('C', "BATCH/DIR.BAT");
    struct Case {
        const char* path;
        const char* output;
    } cases[] = {
        {"C:\\BATCH\\NONE.BAT", "ERROR : Unable to delete C:\\BATCH\\NONE.BAT\nPath or file name not found\n"},
        {"C:\\NODIR\\NONE.BAT", "ERROR : Unable to delete C:\\NODIR\\NONE.BAT\nPath or file name not found\n"},
        {"C:\\BATCH\\DIR.BAT", "ERROR : Unable to delete C:\\BATCH\\DIR.BAT\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        headless::ClearStdout();
        EXPECT_EQ(1, ExitCodeOf([&] { DeleteFile(c.path); }));
        EXPECT_EQ(c.output, headless::Stdout());
    }
    EXPECT_TRUE(drives->Exists('C', "BATCH/DIR.BAT"));
}

TEST_F(ListUpdateTest, TheRebuildClimbsOutOfLevelsLeftWithoutEntries) {
    struct Case {
        const char* what;
        Entries items;
        const char* lands;
    } cases[] = {
        {"the level has entries: it stays", kGames, "GAMES,FLIGHT SIMS"},
        {"the level is empty, its parent has an item",
         {{"Chess", "CHESS.BAT", "GAMES"}}, "GAMES"},
        {"both levels are empty", {{"Text Editor", "EDIT.BAT", ""}}, ""},
        {"an empty catalogue", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Load(c.items);
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "GAMES,FLIGHT SIMS");
        SplitCurrentSubMenu();
        RebuildAndClimb();
        EXPECT_STREQ(c.lands, CurrentSubMenu);
        EXPECT_EQ(c.lands[0] == '\0' ? 0 : (int)std::count(c.lands, c.lands + strlen(c.lands), ',') + 1,
                  SubMenuDepth);
    }
}

}  // namespace
