// The displayed list: centring, the two forms of the sub-menu path, the
// list of a level, and moving into and out of sub-menus.
#include <cstring>
#include <string>

#include "menu/display/displist.h"
#include "tests/menu/menurun.h"

namespace {

class DispListTest : public MenuTest {
protected:
    // Catalogue records as the store keeps them, in the order given.
    static void AddItem(const char* description, const char* batch, const char* path) {
        PutEntryTexts(&ItemList[NumOfItems++], description, batch, path);
    }
    // A small catalogue: two levels of GAMES and one program in each level.
    static void AddGames() {
        AddItem("[  Sub-Menu GAMES  ]", "", "");
        AddItem("Editor", "EDITOR.BAT", "");
        AddItem("[  Sub-Menu FLIGHT SIMS  ]", "", "GAMES");
        AddItem("Chess", "CHESS.BAT", "GAMES");
        AddItem("Flight", "FS.BAT", "GAMES,FLIGHT SIMS");
        AddItem("lower case path", "LOWER.BAT", "games");
    }
    static void SetPath(const char* path) {
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", path);
    }
    static std::string Names() {
        std::string all;
        for (int i = 0; i < NumOfDisplayedItems; i++) {
            if (i) all += "|";
            all += DisplayedItemList[i].Name;
        }
        return all;
    }
    static int IndexOf(const char* name) {
        for (int i = 0; i < NumOfDisplayedItems; i++)
            if (strcmp(DisplayedItemList[i].Name, name) == 0) return i;
        return -1;
    }
};

TEST_F(DispListTest, NamesAreCentredInExactlyEightyColumns) {
    struct Case {
        std::string name;
        int left, right;
    } cases[] = {
        {"EXIT FROM MENU", 33, 33},
        {"CREATE NEW BATCH FILE", 29, 30},
        {std::string(79, 'x'), 0, 1},
        {std::string(80, 'x'), 0, 0},
        {"", 40, 40},
    };
    NumOfDisplayedItems = 0;
    for (const Case& c : cases)
        snprintf(DisplayedItemList[NumOfDisplayedItems++].Name, LINE_BUF, "%s", c.name.c_str());
    PadDisplayedNames();
    for (int i = 0; i < NumOfDisplayedItems; i++) {
        const Case& c = cases[i];
        std::string expected = std::string(c.left, ' ') + c.name + std::string(c.right, ' ');
        EXPECT_EQ(std::string(DisplayedItemList[i].DisplayName), expected) << "length " << c.name.size();
    }
}

TEST_F(DispListTest, NameWiderThanTheScreenShowsItsFirstEightyCharacters) {
    std::string wide(81, 'w');
    wide[80] = 'Z';
    NumOfDisplayedItems = 1;
    snprintf(DisplayedItemList[0].Name, LINE_BUF, "%s", wide.c_str());
    PadDisplayedNames();
    EXPECT_EQ(std::string(DisplayedItemList[0].DisplayName), std::string(80, 'w'));
}

TEST_F(DispListTest, SplitsThePathIntoLevels) {
    std::string ten = "A,B,C,D,E,F,G,H,I,J";
    struct Case {
        std::string path;
        short result;
        std::vector<std::string> levels;
    } cases[] = {
        {"", 0, {}},
        {"GAMES", 0, {"GAMES"}},
        {"GAMES,FLIGHT SIMS", 0, {"GAMES", "FLIGHT SIMS"}},
        {"GAMES,", 0, {"GAMES"}},                 // a trailing comma adds no level
        {"A,,B", 0, {"A", "", "B"}},              // two commas: an empty level
        {",A", 0, {",A"}},                        // a leading comma stays in the name
        {",", 0, {","}},
        {"GAMES, ARCADE", 0, {"GAMES", " ARCADE"}},
        {ten, 0, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        {ten + ",", 0, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        {ten + ",K", 1, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        {ten + ",K,L", 1, {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"}},
        {std::string(81, 'L'), 0, {std::string(81, 'L')}},
    };
    for (const Case& c : cases) {
        SetPath(c.path.c_str());
        EXPECT_EQ(SplitCurrentSubMenu(), c.result) << c.path;
        ASSERT_EQ(SubMenuDepth, (short)c.levels.size()) << c.path;
        EXPECT_STREQ(SubMenu[0], "");
        for (size_t k = 0; k < c.levels.size(); k++)
            EXPECT_EQ(std::string(SubMenu[k + 1]), c.levels[k]) << c.path << " level " << k + 1;
    }
}

TEST_F(DispListTest, FormingTheLevelsGivesBackThePath) {
    for (const char* path : {"", "GAMES", "GAMES,FLIGHT SIMS", "A,,B", ",A", "A,B,C,D,E,F,G,H,I,J"}) {
        SetPath(path);
        SplitCurrentSubMenu();
        CurrentSubMenu[0] = '\0';
        FormCurrentSubMenu();
        EXPECT_STREQ(CurrentSubMenu, path);
    }
}

TEST_F(DispListTest, EmptyMainMenuHoldsTheFourFixedEntries) {
    RefreshSubMenu();
    EXPECT_EQ(Names(), "EXIT FROM MENU|EDIT SYSTEM CONFIGURATION|CREATE NEW BATCH FILE|REFRESH MENU ITEM LIST");
    for (int i = 0; i < NumOfDisplayedItems; i++) {
        EXPECT_STREQ(DisplayedItemList[i].BatchName, "");
        EXPECT_EQ(strlen(DisplayedItemList[i].DisplayName), 80u);
    }
}

TEST_F(DispListTest, ListsTheLevelsOwnEntriesWithTheirReturnEntry) {
    AddGames();
    struct Case {
        const char* path;
        std::string names;
        const char* returnPath;     // SubMenuPath of entry 1 in a sub-menu
    } cases[] = {
        {"", "EXIT FROM MENU|[  Sub-Menu GAMES  ]|Editor|EDIT SYSTEM CONFIGURATION|"
             "CREATE NEW BATCH FILE|REFRESH MENU ITEM LIST", nullptr},
        {"GAMES", "EXIT FROM MENU|[  Return to the Main Menu  ]|[  Sub-Menu FLIGHT SIMS  ]|Chess|"
                  "EDIT SYSTEM CONFIGURATION|CREATE NEW BATCH FILE|REFRESH MENU ITEM LIST", ""},
        {"GAMES,FLIGHT SIMS", "EXIT FROM MENU|[  Return to Sub-Menu GAMES  ]|Flight|"
                              "EDIT SYSTEM CONFIGURATION|CREATE NEW BATCH FILE|REFRESH MENU ITEM LIST",
         "GAMES"},
        {"Games", "EXIT FROM MENU|[  Return to the Main Menu  ]|EDIT SYSTEM CONFIGURATION|"
                  "CREATE NEW BATCH FILE|REFRESH MENU ITEM LIST", ""},   // case counts
    };
    for (const Case& c : cases) {
        SetPath(c.path);
        RefreshSubMenu();
        EXPECT_EQ(Names(), c.names) << c.path;
        EXPECT_STREQ(CurrentSubMenu, c.path);
        if (c.returnPath) {
            EXPECT_STREQ(DisplayedItemList[1].SubMenuPath, c.returnPath) << c.path;
            EXPECT_STREQ(DisplayedItemList[1].BatchName, "");
        }
    }
    SetPath("GAMES");
    RefreshSubMenu();
    int chess = IndexOf("Chess");
    ASSERT_GT(chess, 0);
    EXPECT_STREQ(DisplayedItemList[chess].BatchName, "CHESS.BAT");
    EXPECT_STREQ(DisplayedItemList[chess].SubMenuPath, "GAMES");
}

TEST_F(DispListTest, ReturnEntryOfALongParentNameStaysWithinTheScreen) {
    std::string parent54(54, 'P'), parent70(70, 'Q');
    struct Case {
        std::string parent;
        std::string expected;
    } cases[] = {
        // The longest a catalogue path allows: shown whole (79 characters).
        {parent54, "[  Return to Sub-Menu " + parent54 + "  ]"},
        // Longer only from outside: cut to 80 characters, still closed.
        {parent70, "[  Return to Sub-Menu " + parent70.substr(0, 55) + "  ]"},
    };
    for (const Case& c : cases) {
        SetPath((c.parent + ",X").c_str());
        RefreshSubMenu();
        EXPECT_EQ(std::string(DisplayedItemList[1].Name), c.expected);
        EXPECT_EQ(std::string(DisplayedItemList[1].SubMenuPath), c.parent);
        EXPECT_EQ(strlen(DisplayedItemList[1].DisplayName), 80u);
        EXPECT_EQ(std::string(CurrentSubMenu), c.parent + ",X");
    }
}

TEST_F(DispListTest, PathOfMoreThanTenLevelsShowsTheTenth) {
    AddItem("Deep", "DEEP.BAT", "A,B,C,D,E,F,G,H,I,J");
    SetPath("A,B,C,D,E,F,G,H,I,J,K,L");
    RefreshSubMenu();
    EXPECT_EQ(SubMenuDepth, 10);
    EXPECT_STREQ(CurrentSubMenu, "A,B,C,D,E,F,G,H,I,J");
    EXPECT_GE(IndexOf("Deep"), 2);
    EXPECT_STREQ(DisplayedItemList[1].Name, "[  Return to Sub-Menu I  ]");
}

TEST_F(DispListTest, HighlightBeyondTheListLandsOnTheLastEntry) {
    AddGames();
    struct Case {
        short current, first, expectCurrent, expectFirst;
    } cases[] = {
        {40, 30, 5, 5},   // main menu: six entries
        {40, 2, 5, 2},
        {3, 1, 3, 1},     // inside the list: both stay
        {6, 6, 5, 5},     // just past the end
        {5, 0, 5, 0},     // on the last entry already
        {-7, -2, 0, 0},   // a restored position can be negative
    };
    for (const Case& c : cases) {
        CurrentChoice = c.current;
        FirstChoice = c.first;
        RefreshSubMenu();
        EXPECT_EQ(CurrentChoice, c.expectCurrent) << c.current;
        EXPECT_EQ(FirstChoice, c.expectFirst) << c.current;
    }
    CurrentChoice = 99;
    RefreshSubMenu();
    EXPECT_STREQ(DisplayedItemList[CurrentChoice].Name, "REFRESH MENU ITEM LIST");
}

// A full catalogue in one level: the main menu, and a sub-menu whose entry
// takes one place of the store.
TEST_F(DispListTest, OneLevelShowsTheWholeCatalogue) {
    struct Case {
        const char* path;
        int items;
        short expected;   // entries, the fixed ones included
    } cases[] = {{"", MAX_ITEMS, MAX_ITEMS + 4}, {"BIG", MAX_ITEMS - 1, MAX_ITEMS - 1 + 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        NumOfItems = 0;
        if (c.path[0] != '\0') AddItem("[  Sub-Menu BIG  ]", "", "");
        for (int i = 0; i < c.items; i++) AddItem(i == c.items - 1 ? "Last" : "Item", "ITEM.BAT", c.path);
        SetPath(c.path);
        CurrentChoice = MAX_ITEMS + 4;
        RefreshSubMenu();
        EXPECT_EQ(NumOfDisplayedItems, c.expected);
        EXPECT_STREQ(DisplayedItemList[c.expected - 4].Name, "Last");
        EXPECT_STREQ(DisplayedItemList[c.expected - 1].Name, "REFRESH MENU ITEM LIST");
        EXPECT_EQ(CurrentChoice, c.expected - 1);
    }
}

TEST_F(DispListTest, MovesIntoAndOutOfSubMenus) {
    AddGames();
    RefreshSubMenu();
    FirstChoice = 3;
    ChangeSubMenu(IndexOf("[  Sub-Menu GAMES  ]"));        // index 1 of the main menu
    EXPECT_STREQ(CurrentSubMenu, "GAMES");
    EXPECT_EQ(SubMenuDepth, 1);
    EXPECT_EQ(CurrentChoice, 1);
    EXPECT_EQ(FirstChoice, 0);
    EXPECT_STREQ(DisplayedItemList[1].Name, "[  Return to the Main Menu  ]");

    ChangeSubMenu(IndexOf("[  Sub-Menu FLIGHT SIMS  ]"));
    EXPECT_STREQ(CurrentSubMenu, "GAMES,FLIGHT SIMS");
    EXPECT_EQ(SubMenuDepth, 2);
    EXPECT_EQ(CurrentChoice, 1);
    EXPECT_STREQ(DisplayedItemList[1].Name, "[  Return to Sub-Menu GAMES  ]");
    EXPECT_STREQ(DisplayedItemList[1].SubMenuPath, "GAMES");

    ChangeSubMenu(1);                                       // back to GAMES
    EXPECT_STREQ(CurrentSubMenu, "GAMES");
    EXPECT_EQ(SubMenuDepth, 1);
    EXPECT_EQ(CurrentChoice, 1);
    EXPECT_GE(IndexOf("Chess"), 0);

    ChangeSubMenu(1);                                       // back to the main menu
    EXPECT_STREQ(CurrentSubMenu, "");
    EXPECT_EQ(SubMenuDepth, 0);
    EXPECT_EQ(CurrentChoice, 0);
    EXPECT_GE(IndexOf("Editor"), 0);
}

TEST_F(DispListTest, LongLevelNameIsEnteredWhole) {
    std::string name(56, 'N');
    std::string entry = "[  Sub-Menu " + name + "  ]";
    AddItem(entry.c_str(), "", "");
    AddItem("Inside", "IN.BAT", name.c_str());
    RefreshSubMenu();
    ASSERT_EQ(IndexOf(entry.c_str()), 1);
    EXPECT_EQ(std::string(DisplayedItemList[1].Name), entry);
    ChangeSubMenu(1);
    EXPECT_EQ(std::string(CurrentSubMenu), name);
    EXPECT_GE(IndexOf("Inside"), 0);
}

TEST_F(DispListTest, EntryThatNamesNoSubMenuLeavesTheLevelAsItIs) {
    const char* odd[] = {"[", "[]", "[  Sub-Menu", "[  Sub-Menu X", "[Note] not a level", "[  Sub-Menu X ]"};
    for (const char* text : odd) {
        NewItemList();
        AddItem(text, "ODD.BAT", "GAMES");
        AddItem("Chess", "CHESS.BAT", "GAMES");
        SetPath("GAMES");
        RefreshSubMenu();
        CurrentChoice = 2;
        FirstChoice = 1;
        ASSERT_STREQ(DisplayedItemList[2].Name, text);
        ChangeSubMenu(2);
        EXPECT_STREQ(CurrentSubMenu, "GAMES") << text;
        EXPECT_EQ(SubMenuDepth, 1) << text;
        EXPECT_EQ(CurrentChoice, 2) << text;
        EXPECT_EQ(FirstChoice, 1) << text;
        EXPECT_GE(IndexOf("Chess"), 0) << text;
    }
}

TEST_F(DispListTest, SubMenuWhosePathWouldNotFitIsNotEntered) {
    std::string parent(56, 'P');
    std::string entry = "[  Sub-Menu " + std::string(30, 'C') + "  ]";
    AddItem(entry.c_str(), "", parent.c_str());
    SetPath(parent.c_str());
    RefreshSubMenu();
    ASSERT_EQ(IndexOf(entry.c_str()), 2);
    ChangeSubMenu(2);
    EXPECT_EQ(std::string(CurrentSubMenu), parent);
    EXPECT_EQ(SubMenuDepth, 1);

    // A path of exactly 81 characters still fits.
    std::string fits = "[  Sub-Menu " + std::string(24, 'C') + "  ]";
    AddItem(fits.c_str(), "", parent.c_str());
    RefreshSubMenu();
    ChangeSubMenu(IndexOf(fits.c_str()));
    EXPECT_EQ(std::string(CurrentSubMenu), parent + "," + std::string(24, 'C'));
    EXPECT_EQ(SubMenuDepth, 2);
}

}  // namespace
