// The item store: synthesised sub-menu entries, limits, field cuts, sort.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "menu/catalogue/store.h"
#include "platform/cp437.h"
#include "tests/menu/menurun.h"

namespace {

struct Entry {
    std::string description, batch, path;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
    return os << "{'" << e.description << "', '" << e.batch << "', '" << e.path << "'}";
}

std::vector<Entry> Stored() {
    std::vector<Entry> all;
    for (int i = 0; i < NumOfItems; i++)
        all.push_back({ItemList[i].Description, ItemList[i].BatchName, ItemList[i].SubMenuPath});
    return all;
}

class StoreTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
        NewItemList();
    }
};

TEST_F(StoreTest, SubMenuEntriesComeBeforeTheirItemShallowestFirst) {
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> items;   // description, batch, path
        std::vector<Entry> stored;
    } cases[] = {
        {"main menu item: no entry",
         {{"Editor\n", "ed.bat\n", "\n"}},
         {{"Editor", "ED.BAT", ""}}},
        {"two levels, then the same path, then the parent",
         {{"Flight_Sim", "FS.BAT", "games,flight sims"},
          {"Other\n", "OT.BAT\n", "GAMES,FLIGHT SIMS\n"},
          {"Chess", "CHESS.BAT", "GAMES"}},
         {{"[  Sub-Menu GAMES  ]", "", ""},
          {"[  Sub-Menu FLIGHT SIMS  ]", "", "GAMES"},
          {"Flight_Sim", "FS.BAT", "GAMES,FLIGHT SIMS"},
          {"Other", "OT.BAT", "GAMES,FLIGHT SIMS"},
          {"Chess", "CHESS.BAT", "GAMES"}}},
        {"case of the path does not make a second sub-menu",
         {{"A", "A.BAT", "games"}, {"B", "B.BAT", "Games"}},
         {{"[  Sub-Menu GAMES  ]", "", ""}, {"A", "A.BAT", "GAMES"}, {"B", "B.BAT", "GAMES"}}},
        {"a blank after the comma belongs to the level name",
         {{"A", "A.BAT", "GAMES, ARCADE"}},
         {{"[  Sub-Menu GAMES  ]", "", ""},
          {"[  Sub-Menu  ARCADE  ]", "", "GAMES"},
          {"A", "A.BAT", "GAMES, ARCADE"}}},
        {"two commas in a row make an empty level",
         {{"A", "A.BAT", "GAMES,,ARCADE"}},
         {{"[  Sub-Menu GAMES  ]", "", ""},
          {"[  Sub-Menu   ]", "", "GAMES"},
          {"[  Sub-Menu ARCADE  ]", "", "GAMES,"},
          {"A", "A.BAT", "GAMES,,ARCADE"}}},
        {"trailing commas are trimmed",
         {{"A", "A.BAT", "GAMES,,"}, {"B", "B.BAT", "GAMES,"}, {"C", "C.BAT", ","}},
         {{"[  Sub-Menu GAMES  ]", "", ""}, {"A", "A.BAT", "GAMES"}, {"B", "B.BAT", "GAMES"}, {"C", "C.BAT", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewItemList();
        for (const auto& it : c.items) StoreItem(it[0].c_str(), it[1].c_str(), it[2].c_str());
        EXPECT_EQ(Stored(), c.stored);
    }
}

// The menu splits a path into levels on its own; every level it finds must
// hold the entry that leads on to the next, or the item cannot be reached.
TEST_F(StoreTest, EveryLevelTheMenuFindsHoldsTheEntryToTheNext) {
    for (const char* path : {"GAMES,FLIGHT SIMS", "GAMES,,ARCADE", ",LEAD,X", "A, B", "A,B,C,D,E,F,G,H,I,J"}) {
        SCOPED_TRACE(path);
        NewItemList();
        StoreItem("Item", "ITEM.BAT", path);
        SortItemList();
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", path);
        SplitCurrentSubMenu();
        const short depth = SubMenuDepth;
        std::vector<std::string> levels(SubMenu + 1, SubMenu + 1 + depth);
        for (short k = 1; k <= depth; k++) {
            std::string parent;
            for (short i = 0; i + 1 < k; i++) parent += (i ? "," : "") + levels[i];
            const std::string entry = "[  Sub-Menu " + levels[k - 1] + "  ]";
            bool found = false;
            for (int i = 0; i < NumOfItems; i++)
                found = found || (ItemList[i].Description == entry && ItemList[i].SubMenuPath == parent);
            EXPECT_TRUE(found) << "level " << k << ": no '" << entry << "' in '" << parent << "'";
        }
        EXPECT_EQ(NumOfItems, depth + 1);
    }
}

// Items taken out of the store (the maintenance keys remove entries and
// move the rest up) are not found as levels any more, and the ones moved
// are still found: storing again adds exactly the entries that are missing.
TEST_F(StoreTest, AfterItemsAreTakenOutOnlyTheMissingLevelEntriesAreAdded) {
    StoreItem("Chess", "CHESS.BAT", "GAMES");
    StoreItem("Patience", "PAT.BAT", "GAMES,CARDS");
    StoreItem("Pool", "POOL.BAT", "GAMES,TABLE");
    // Take out "[  Sub-Menu CARDS  ]" and Patience, moving the rest up.
    ASSERT_EQ(Stored()[2], (Entry{"[  Sub-Menu CARDS  ]", "", "GAMES"}));
    ASSERT_EQ(Stored()[3], (Entry{"Patience", "PAT.BAT", "GAMES,CARDS"}));
    memmove(&ItemList[2], &ItemList[4], sizeof(MenuItem) * (size_t)(NumOfItems - 4));
    NumOfItems = (short)(NumOfItems - 2);

    StoreItem("Bridge", "BRIDGE.BAT", "GAMES,CARDS");
    StoreItem("Snooker", "SNOOKER.BAT", "GAMES,TABLE");
    EXPECT_EQ(Stored(), (std::vector<Entry>{
                            {"[  Sub-Menu GAMES  ]", "", ""},
                            {"Chess", "CHESS.BAT", "GAMES"},
                            {"[  Sub-Menu TABLE  ]", "", "GAMES"},
                            {"Pool", "POOL.BAT", "GAMES,TABLE"},
                            {"[  Sub-Menu CARDS  ]", "", "GAMES"},
                            {"Bridge", "BRIDGE.BAT", "GAMES,CARDS"},
                            {"Snooker", "SNOOKER.BAT", "GAMES,TABLE"},
                        }));
}

TEST_F(StoreTest, PathOfElevenLevelsGetsEntriesForTenOnly) {
    StoreItem("Deep", "DEEP.BAT", "A,B,C,D,E,F,G,H,I,J,K");
    ASSERT_EQ(NumOfItems, 11);
    EXPECT_STREQ(ItemList[9].Description, "[  Sub-Menu J  ]");
    EXPECT_STREQ(ItemList[9].SubMenuPath, "A,B,C,D,E,F,G,H,I");
    EXPECT_STREQ(ItemList[10].SubMenuPath, "A,B,C,D,E,F,G,H,I,J,K");
}

TEST_F(StoreTest, StoringLeavesTheSubMenuPositionAlone) {
    snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "OFFICE");
    SubMenuDepth = 1;
    StoreItem("Flight_Sim", "FS.BAT", "GAMES,FLIGHT SIMS");
    EXPECT_STREQ(CurrentSubMenu, "OFFICE");
    EXPECT_EQ(SubMenuDepth, 1);
}

TEST_F(StoreTest, SubMenuPathsHoldNoRedirectionOrPipe) {
    StoreItem("Disk Tool", "dt.bat", "Tools > Disk,A|B<C");
    EXPECT_EQ(Stored(), (std::vector<Entry>{
                            {"[  Sub-Menu TOOLS - DISK  ]", "", ""},
                            {"[  Sub-Menu A-B-C  ]", "", "TOOLS - DISK"},
                            {"Disk Tool", "DT.BAT", "TOOLS - DISK,A-B-C"},
                        }));
}

// A catalogue of thousands of sub-menus, stored, sorted, thinned out and
// stored into again, as loads, rebuilds and edits do: every level that
// holds anything has exactly one entry leading into it.
TEST_F(StoreTest, ThousandsOfSubMenusKeepOneEntryEachThroughSortsAndRemovals) {
    auto pathOf = [](int i) { return "G" + std::to_string(i % 3000) + ",L" + std::to_string(i % 7); };
    auto store = [&](int from, int to) {
        for (int i = from; i < to; i++) StoreItem("Item", ("I" + std::to_string(i) + ".BAT").c_str(), pathOf(i).c_str());
    };
    store(0, 12000);
    SortItemList();
    store(12000, 15000);
    // Every item of the first hundred groups goes, leaving their levels empty.
    for (int i = 0; i < NumOfItems;) {
        const char* path = ItemList[i].SubMenuPath;
        bool inGone = ItemList[i].BatchName[0] != '\0' && path[0] == 'G' && atoi(path + 1) < 100;
        if (inGone)
            RemoveStoreEntry(i);
        else
            i++;
    }
    store(15000, 21000);

    std::map<std::string, int> entriesInto, contents;
    for (int i = 0; i < NumOfItems; i++) {
        const MenuItem& m = ItemList[i];
        if (m.BatchName[0] == '\0') {
            std::string d = m.Description;
            std::string level = d.substr(12, d.size() - 15);
            entriesInto[m.SubMenuPath[0] ? std::string(m.SubMenuPath) + "," + level : level]++;
        }
        if (m.SubMenuPath[0]) contents[m.SubMenuPath]++;
    }
    // (Entries into the levels emptied stay: taking them out is the
    // maintenance flows' part, not the store's.)
    for (const auto& [level, n] : entriesInto) EXPECT_EQ(n, 1) << "entries into " << level;
    for (const auto& [level, n] : contents) EXPECT_EQ(entriesInto.count(level), 1u) << "no entry into " << level;
    EXPECT_GT(contents.size(), 3000u);
}

// Texts of entries that were taken out stay in the store's text pool
// until it is full, and are then dropped by copying the texts still in
// use: a session that adds and takes out entries long enough (here with
// texts at their longest, so that the pool fills fast) keeps every
// entry's texts, and entries that share a path still share one level.
TEST_F(StoreTest, TextsOutliveTheCompactionsOfALongSession) {
    StoreItem("Kept in the main menu", "MAIN.BAT", "");
    StoreItem("Kept in games", "GAME1.BAT", "GAMES,ACTION");
    SortItemList();
    std::vector<Entry> kept = Stored();
    std::string longText(56, 'T');
    for (int round = 0; round < 40000; round++) {
        std::string path = "P" + std::to_string(round) + "," + std::string(50, 'Q');
        StoreItem((std::to_string(round) + longText).c_str(), "GONE.BAT", path.c_str());
        // The item and the two level entries it brought, at the end.
        while (NumOfItems > (int)kept.size()) RemoveStoreEntry(NumOfItems - 1);
        if (round % 5000 == 0) {
            ASSERT_EQ(Stored(), kept) << "after round " << round;
        }
    }
    EXPECT_EQ(Stored(), kept);
    StoreItem("Another game", "GAME2.BAT", "games,action");
    int entriesIntoAction = 0;
    for (int i = 0; i < NumOfItems; i++)
        if (strcmp(ItemList[i].Description, "[  Sub-Menu ACTION  ]") == 0) entriesIntoAction++;
    EXPECT_EQ(entriesIntoAction, 1);
    EXPECT_STREQ(ItemList[NumOfItems - 1].SubMenuPath, "GAMES,ACTION");
}

TEST_F(StoreTest, TextLongerThanItsFieldIsCut) {
    std::string desc(80, 'd'), batch(20, 'b'), path(70, 'p');
    StoreItem((desc + "\n").c_str(), batch.c_str(), path.c_str());
    ASSERT_EQ(NumOfItems, 2);
    EXPECT_EQ(std::string(ItemList[0].Description), "[  Sub-Menu " + std::string(56, 'P') + "  ]");
    EXPECT_EQ(std::string(ItemList[1].Description), std::string(56, 'd'));
    EXPECT_EQ(std::string(ItemList[1].BatchName), std::string(12, 'B'));
    EXPECT_EQ(std::string(ItemList[1].SubMenuPath), std::string(56, 'P'));
}

TEST_F(StoreTest, NearlyFullStoreKeepsTheLastPlaceForTheItem) {
    for (int i = 0; i < MAX_ITEMS - 1; i++) StoreItem("Filler", "FILL.BAT", "");
    ASSERT_EQ(NumOfItems, MAX_ITEMS - 1);
    headless::ClearStdout();

    StoreItem("Last", "LAST.BAT", "NEW,DEEPER");
    const std::string once = "Too many menu items, C:\\BATCH\\LAST.BAT ignored\n";
    EXPECT_EQ(headless::Stdout(), once + once);
    ASSERT_EQ(NumOfItems, MAX_ITEMS);
    EXPECT_STREQ(ItemList[MAX_ITEMS - 1].Description, "Last");

    headless::ClearStdout();
    StoreItem("More", "more.bat", "OTHER");
    const std::string more = "Too many menu items, C:\\BATCH\\MORE.BAT ignored\n";
    EXPECT_EQ(headless::Stdout(), more + more);
    EXPECT_EQ(NumOfItems, MAX_ITEMS);

    // NEW,DEEPER holds LAST.BAT now, so only NEW still lacks its entry.
    headless::ClearStdout();
    StoreItem("Again", "AGAIN.BAT", "NEW,DEEPER");
    const std::string again = "Too many menu items, C:\\BATCH\\AGAIN.BAT ignored\n";
    EXPECT_EQ(headless::Stdout(), again + again);
    EXPECT_EQ(NumOfItems, MAX_ITEMS);
}

TEST_F(StoreTest, SortPutsSubMenusFirstThenIgnoresCaseAndKeepsEqualOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> stored;   // descriptions, in storing order
        std::vector<std::string> sorted;
    } cases[] = {
        {"the example", {"zork", "Abc", "[  Sub-Menu GAMES  ]", "abc"},
         {"[  Sub-Menu GAMES  ]", "Abc", "abc", "zork"}},
        {"underscores become spaces, except in sub-menu entries",
         {"Text_Editor_5.1", "[  Sub-Menu MY_GAMES  ]"},
         {"[  Sub-Menu MY_GAMES  ]", "Text Editor 5.1"}},
        {"sub-menu entries by level name", {"[  Sub-Menu ZED  ]", "[  Sub-Menu ALPHA  ]"},
         {"[  Sub-Menu ALPHA  ]", "[  Sub-Menu ZED  ]"}},
        {"a prefix is smaller; codes 91 to 96 after letters; 128 and up last",
         {"\x82tude", "^hat", "Ab", "A", "Zz"},
         {"A", "Ab", "Zz", "^hat", "\x82tude"}},
        {"one entry", {"One_Two"}, {"One Two"}},
        {"no entries", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewItemList();
        for (size_t i = 0; i < c.stored.size(); i++) {
            PutEntryTexts(&ItemList[i], c.stored[i].c_str(), ("B" + std::to_string(i % 100) + ".BAT").c_str(), "");
        }
        NumOfItems = (short)c.stored.size();
        SortItemList();
        std::vector<std::string> got;
        for (int i = 0; i < NumOfItems; i++) got.push_back(ItemList[i].Description);
        EXPECT_EQ(got, c.sorted);
    }
}

TEST_F(StoreTest, SortMovesWholeRecordsAndKeepsEqualDescriptionsInOrder) {
    StoreItem("Same", "FIRST.BAT", "");
    StoreItem("Alpha", "ALPHA.BAT", "X");
    StoreItem("same", "SECOND.BAT", "");
    SortItemList();
    std::vector<Entry> expected = {
        {"[  Sub-Menu X  ]", "", ""},
        {"Alpha", "ALPHA.BAT", "X"},
        {"Same", "FIRST.BAT", ""},
        {"same", "SECOND.BAT", ""},
    };
    EXPECT_EQ(Stored(), expected);
}

// The order, stated independently: sub-menu entries first, then letters
// without regard to case and other bytes by code, equal texts as stored.
bool ComesBefore(const std::string& a, const std::string& b) {
    auto key = [](const std::string& s) {
        std::string k = s;
        if (!k.empty() && k[0] == '[') k[0] = 31;
        for (char& c : k) {
            if (c >= 'a' && c <= 'z') c = (char)(c - 32);
            if ((unsigned char)c >= 0x80) c = (char)Cp437Upper((unsigned char)c);
        }
        return k;
    };
    std::string ka = key(a), kb = key(b);
    return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end(),
                                        [](char x, char y) { return (unsigned char)x < (unsigned char)y; });
}

// A full store sorted, against the order stated independently.
void ExpectSortedStably(const std::vector<std::string>& descriptions) {
    std::vector<Entry> expected;
    NumOfItems = 0;
    for (const std::string& text : descriptions) {
        int i = NumOfItems++;
        PutEntryTexts(&ItemList[i], text.c_str(), ("B" + std::to_string(i) + ".BAT").c_str(), "");
        std::string d = text;
        if (d.empty() || d[0] != '[')
            for (char& c : d)
                if (c == '_') c = ' ';
        expected.push_back({d, ItemList[i].BatchName, ""});
    }
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Entry& a, const Entry& b) { return ComesBefore(a.description, b.description); });
    SortItemList();
    std::vector<Entry> got = Stored();
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); i++) ASSERT_EQ(got[i], expected[i]) << "at " << i;
}

TEST_F(StoreTest, FullStoreSortsIntoTheStableOrder) {
    // Many equal and case-equal texts (É and é among them), sub-menu
    // entries, underscores and bytes above 127, so that every rule of the
    // order is exercised; texts that agree in their first sixteen
    // characters too.
    const char* words[] = {"ab", "AB", "a_b", "[  Sub-Menu X  ]", "[  Sub-Menu a  ]", "zz", "\x90x", "\x82X", "a", "_",
                           "b", "Sixteen letters!"};
    std::vector<std::string> random;
    unsigned seed = 12345;
    for (int i = 0; i < MAX_ITEMS; i++) {
        seed = seed * 1103515245u + 12345u;
        random.push_back(std::string(words[(seed >> 16) % 12]) + words[(seed >> 8) % 12] + words[(seed >> 4) % 12]);
    }
    {
        SCOPED_TRACE("in no order");
        ExpectSortedStably(random);
    }
    // A catalogue loaded from the file the menu wrote: the programs in
    // order, sub-menu entries among them, and what may break that order.
    std::vector<std::string> loaded;
    for (std::string text : random) {
        if (text[0] == '[') continue;
        for (char& c : text)
            if (c == '_') c = ' ';   // the file holds what the sort made of them
        loaded.push_back(text);
    }
    std::stable_sort(loaded.begin(), loaded.end(), ComesBefore);
    for (size_t i = 0; i < loaded.size(); i += 97) loaded.insert(loaded.begin() + (long)i, "[  Sub-Menu L" + std::to_string(i % 13) + "  ]");
    for (const char* odd : {"", "\x01control", "[an item of its own"}) {
        SCOPED_TRACE(std::string("loaded, with '") + odd + "' first");
        std::vector<std::string> withOdd = loaded;
        withOdd.insert(withOdd.begin() + 1, odd);
        ExpectSortedStably(withOdd);
    }
    SCOPED_TRACE("loaded");
    ExpectSortedStably(loaded);
}

}  // namespace
