// The find line: which items a query finds and in what order, and that a
// choice made through it hands off exactly as the same choice navigated.
#include <string>
#include <vector>

#include "menu/catalogue/store.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/driver/handoff.h"
#include "menu/screens/find.h"
#include "menu/screens/findmatch.h"
#include "menu/screens/menuscreen.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/menu/menurun.h"

namespace {

class FindTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        snprintf(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
        StoreItem("Flight_Simulator", "FS.BAT", "GAMES,FLIGHT SIMS");
        StoreItem("Simple_Editor", "EDIT.BAT", "TOOLS");
        StoreItem("Text_Editor", "TE.BAT", "");
        StoreItem("Combat_Sim", "COMBAT.BAT", "GAMES,FLIGHT SIMS");
        StoreItem("Chess", "CHESS.BAT", "GAMES");
        StoreItem("Pinball", "PIN.BAT", "GAMES");
        StoreItem("Paint", "PAINT.BAT", "TOOLS");
        SortItemList();
        PrepareFind();
    }
    static std::vector<std::string> Found(const char* query) {
        FilterItems(query);
        std::vector<std::string> names;
        for (int i = 0; i < NumOfFoundItems; i++) names.push_back(ItemList[FoundItems[i]].Description);
        return names;
    }
};

using Names = std::vector<std::string>;

std::string Trim(const std::string& s) {
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? "" : s.substr(first, s.find_last_not_of(' ') - first + 1);
}

TEST_F(FindTest, QueriesAndTheirRanking) {
    struct Case {
        const char* query;
        Names found;
    } cases[] = {
        {"chess", {"Chess"}},
        {"CHESS", {"Chess"}},
        {"cHeSs", {"Chess"}},
        {"flight combat", {"Combat Sim"}},           // one word in the path, one in the description
        {"combat flight", {"Combat Sim"}},
        {"sim flight", {"Combat Sim", "Flight Simulator"}},
        {"tools", {"Paint", "Simple Editor"}},       // a word of the sub-menu path alone
        {"games", {"Chess", "Combat Sim", "Flight Simulator", "Pinball"}},
        {"itor", {"Simple Editor", "Text Editor"}},  // begins inside another word
        {"zork", {}},
        {"games tools", {}},
        {"sub-menu", {}},                            // the synthesised entries are not items
        // Beginning with the word first, then a word beginning with it, then inside a word;
        // catalogue order within each.
        {"sim", {"Simple Editor", "Combat Sim", "Flight Simulator"}},
        {"edit", {"Simple Editor", "Text Editor"}},
        {"in", {"Paint", "Pinball"}},
        {"nb", {"Pinball"}},
        {"p", {"Paint", "Pinball", "Simple Editor"}},
        {"  sim   ", {"Simple Editor", "Combat Sim", "Flight Simulator"}},
        {"", {"Chess", "Combat Sim", "Flight Simulator", "Paint", "Pinball", "Simple Editor", "Text Editor"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Found(c.query), c.found) << "'" << c.query << "'";
}

// Typing on only narrows what the line shows: each step finds, in the same
// order, exactly what the same text typed at once finds; so do the steps
// back with Backspace.
TEST_F(FindTest, TypingOnAndBackFindsWhatTheTextFindsAtOnce) {
    for (const char* text : {"games sim", "e di", "  sim  p", "t,fl", "p a i n"}) {
        std::string typed = text;
        std::vector<std::string> steps;
        for (size_t n = 0; n <= typed.size(); n++) steps.push_back(typed.substr(0, n));
        for (size_t n = typed.size(); n-- > 0;) steps.push_back(typed.substr(0, n));
        PrepareFind();
        std::vector<Names> onTheLine;
        for (const std::string& step : steps) onTheLine.push_back(Found(step.c_str()));
        for (size_t k = 0; k < steps.size(); k++) {
            PrepareFind();
            EXPECT_EQ(onTheLine[k], Found(steps[k].c_str())) << "'" << steps[k] << "' of '" << text << "'";
        }
    }
}

TEST_F(FindTest, TheWholeStoreIsFilteredAndAWordDoesNotReachAcrossDescriptionAndPath) {
    NumOfItems = 0;
    StoreItem("Alpha", "A.BAT", "BETA");
    for (int i = 1; i < MAX_ITEMS; i++) StoreItem("x", "X.BAT", "");
    ASSERT_EQ(NumOfItems, MAX_ITEMS);
    PutEntryTexts(&ItemList[MAX_ITEMS - 1], "Last", "X.BAT", "");
    PrepareFind();
    EXPECT_EQ(Found("alpha").size(), 1u);
    EXPECT_EQ(Found("alpha beta").size(), 1u);
    EXPECT_EQ(Found("alphabeta").size(), 0u);
    EXPECT_EQ(Found("last").size(), 1u) << "the last place of the store is searched too";
    EXPECT_EQ(Found("x").size(), (size_t)MAX_ITEMS - 3);
}

// The filter against a plain one written out here, over a catalogue of
// many texts: words of one letter, digits, punctuation, accented letters,
// words in the sub-menu paths alone, paths shared and paths of the same
// text stored apart.  Each query is typed on key by key, as the line
// filters it, and then filtered afresh.
std::string Folded(const char* text) {
    std::string folded;
    for (; text != nullptr && *text != '\0'; text++) folded += LowerChar(*text);
    return folded;
}

Names PlainFilter(const std::string& query) {
    std::vector<std::string> words;
    for (size_t at = 0; at < query.size();) {
        size_t end = query.find(' ', at);
        if (end == std::string::npos) end = query.size();
        if (end > at) words.push_back(Folded(query.substr(at, end - at).c_str()));
        at = end + 1;
    }
    Names byRank[3];
    for (int i = 0; i < NumOfItems; i++) {
        if (ItemList[i].BatchName[0] == '\0') continue;
        std::string desc = Folded(ItemList[i].Description), path = Folded(ItemList[i].SubMenuPath);
        bool all = true;
        for (const std::string& w : words)
            all = all && (desc.find(w) != std::string::npos || path.find(w) != std::string::npos);
        if (!all) continue;
        int rank = 2;
        if (!words.empty()) {
            const std::string& first = words[0];
            for (size_t at = desc.find(first); at != std::string::npos && rank > 0; at = desc.find(first, at + 1))
                rank = at == 0 ? 0 : (desc[at - 1] == ' ' ? 1 : rank);
        } else {
            rank = 0;
        }
        byRank[rank].push_back(ItemList[i].Description);
    }
    Names found;
    for (const Names& names : byRank) found.insert(found.end(), names.begin(), names.end());
    return found;
}

TEST_F(FindTest, FindsWhatAPlainFilterFinds) {
    static const char* const words[] = {"Editor", "edit", "Red", "E", "e2", "Sim", "City", "Caf\x82",
                                        "x-wing", "Lv", "Level", "7th", "Guest", "ee", "Tee", "a.b"};
    static const char* const paths[] = {"", "GAMES", "GAMES,ACTION", "TOOLS,EDITORS", "LV 1,LV 7",
                                        "JEUX VID\x90O", "E"};
    NewItemList();
    for (int i = 0; i < 240; i++) {
        std::string desc = words[i % 16];
        for (int k = 1; k <= i % 3; k++) desc += std::string("_") + words[(i * 7 + k * 5) % 16];
        desc += "_" + std::to_string(i % 13);
        std::string batch = "P" + std::to_string(i) + ".BAT";
        StoreItem(desc.c_str(), batch.c_str(), paths[i % 7]);
    }
    SortItemList();
    // Entries whose path is the same text as another's, stored apart.
    for (int i = 0; i < NumOfItems; i += 17)
        if (ItemList[i].BatchName[0] != '\0') PutEntryTexts(&ItemList[i], "Tee edit", "T.BAT", "GAMES,ACTION");
    PrepareFind();
    for (const char* query : {"e", "E", "7", "lv", "lv 7", "7 lv", "edit", "ed it", "r", "d", "-", "x-w",
                              "\x82", "CAF\x90", "games action", "action games e", "zork", "e e", "ee",
                              "ti", "s", "1", ",", "s,a", "red ", "tee e", "a.b", "b 2 e", "vid\x82o c",
                              "e2 ", "gu 7th", "o e i"}) {
        std::string typed = query;
        for (size_t n = 0; n <= typed.size(); n++) {
            std::string step = typed.substr(0, n);
            EXPECT_EQ(Found(step.c_str()), PlainFilter(step)) << "'" << step << "' typed on";
        }
        PrepareFind();
        EXPECT_EQ(Found(query), PlainFilter(query)) << "'" << query << "' afresh";
    }
}

// The LASTCHCE.BAT a choice writes, from the menu as it stands.
std::string ChoiceFile(TempDrives& drives, int choice) {
    WriteCommandBatch(choice);
    return drives.Read('C', "BATCH/LASTCHCE.BAT");
}

TEST_F(FindTest, EnterWritesTheLastChoiceOfTheSameChoiceNavigated) {
    struct Case {
        const char* query;
        const char* level;
        const char* name;
    } cases[] = {
        {"combat", "GAMES,FLIGHT SIMS", "Combat Sim"},
        {"text", "", "Text Editor"},
        {"pinb", "GAMES", "Pinball"},
    };
    for (const Case& c : cases) {
        // Navigated: the level opened, the highlight moved down onto the item.
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", c.level);
        RefreshSubMenu();
        CurrentChoice = 0;
        FirstChoice = 0;
        while (std::string(DisplayedItemList[CurrentChoice].Name) != c.name) NextChoice();
        std::string navigated = ChoiceFile(*drives, CurrentChoice);

        // Found: from the main menu, on its first entry.
        CurrentSubMenu[0] = '\0';
        RefreshSubMenu();
        CurrentChoice = 0;
        FirstChoice = 0;
        headless::Start();
        TextMode(3);
        SetupInfoLine();
        headless::Idle(1);
        headless::Key(AsciiKeyCode('/'));
        headless::Keys(c.query);
        headless::Keys("\r");
        short e = GetUserChoice();
        EXPECT_STREQ(DisplayedItemList[e].Name, c.name);
        EXPECT_EQ(ChoiceFile(*drives, e), navigated) << c.query;
    }
}

TEST_F(FindTest, FarDownALevelTheFirstRowIsWhereMovingDownLeavesIt) {
    for (int i = 0; i < 30; i++) {
        char name[16], batch[16];
        snprintf(name, sizeof name, "Game_%02d", i);
        snprintf(batch, sizeof batch, "G%02d.BAT", i);
        StoreItem(name, batch, "GAMES");
    }
    SortItemList();
    snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "GAMES");
    RefreshSubMenu();
    CurrentChoice = 1;
    FirstChoice = 0;
    TextMode(3);
    headless::Idle(1);
    for (int k = 0; k < 32; k++) headless::Key(KEY_DOWN);
    headless::Keys("\r");
    short navigated = GetUserChoice();
    short navigatedFirst = FirstChoice;
    ASSERT_STREQ(DisplayedItemList[navigated].Name, "Game 29");

    CurrentSubMenu[0] = '\0';
    RefreshSubMenu();
    CurrentChoice = 0;
    FirstChoice = 0;
    headless::Idle(1);
    headless::Key(AsciiKeyCode('/'));
    headless::Keys("game 29\r");
    EXPECT_EQ(GetUserChoice(), navigated);
    EXPECT_EQ(FirstChoice, navigatedFirst);
    EXPECT_STREQ(CurrentSubMenu, "GAMES");
}

// The highlight stays on its program across a blank and across a narrowing
// that keeps it, on the same row where it can; when the program drops out
// the highlight goes back to the best result.  Meanwhile the key help row
// tells the find line's keys.
TEST_F(FindTest, TheHighlightStaysOnItsProgramWhileItIsAmongTheResults) {
    TextMode(3);
    SetupInfoLine();
    DisplayInformation();
    std::vector<std::string> seen;
    // The highlighted result's description and its row.
    auto lit = [&] {
        std::string found = "none";
        for (int row = 3; row <= 23; row++)
            if (headless::Attr(3, row) == 0x4F) found = Trim(headless::Row(row).substr(2, 30)) + "@" + std::to_string(row);
        seen.push_back(found);
    };
    headless::Idle(1);
    headless::Key(AsciiKeyCode('/'));
    headless::Keys("i");                     // Combat Sim, Flight Simulator, Paint, Pinball, ...
    for (int k = 0; k < 3; k++) headless::Key(KEY_DOWN);
    headless::Idle(1);
    headless::Action([&] {
        lit();
        EXPECT_EQ(Trim(headless::Row(25)), "Type to find. Cursor to move. <ENTER> to run. <SPACE><SPACE> info. <ESC> back");
        EXPECT_EQ(headless::Attr(80, 25), 0x1F);
    });
    headless::Keys("n");                     // Paint, Pinball
    headless::Idle(1);
    headless::Action(lit);
    headless::Keys(" ");                     // the same results
    headless::Idle(1);
    headless::Action(lit);
    headless::Keys("t");                     // "in t": Paint only
    headless::Idle(1);
    headless::Action(lit);
    headless::Key(KEY_BACKSPACE);            // "in ": Paint stays lit
    headless::Idle(1);
    headless::Action(lit);
    headless::Key(KEY_ESCAPE);
    headless::Idle(1);
    headless::Action([] {
        EXPECT_EQ(Trim(headless::Row(25)), "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit");
    });
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(GetUserChoice(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"Pinball@6", "Pinball@4", "Pinball@4", "Paint@3", "Paint@3"}));
}

// Descriptions in code page 437 are found without regard to the case of
// their accented letters.
TEST_F(FindTest, AccentedLettersAreFoundInEitherCase) {
    NumOfItems = 0;
    StoreItem("Caf\x82_Cr\x8ame", "CAFE.BAT", "JEUX VID\x90O");
    StoreItem("\x90" "cole", "ECOLE.BAT", "");
    StoreItem("Cafe", "PLAIN.BAT", "");
    SortItemList();
    PrepareFind();
    EXPECT_EQ(Found("caf\x82"), (Names{"Caf\x82 Cr\x8ame"}));
    EXPECT_EQ(Found("CAF\x90"), (Names{"Caf\x82 Cr\x8ame"}));
    EXPECT_EQ(Found("\x82" "cole"), (Names{"\x90" "cole"}));
    EXPECT_EQ(Found("vid\x82o"), (Names{"Caf\x82 Cr\x8ame"})) << "the sub-menu path too";
    EXPECT_EQ(Found("cafe"), (Names{"Cafe"})) << "an accent is no case";
}

TEST_F(FindTest, EscapeLeavesLevelAndHighlightAndRedrawsTheMenu) {
    snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "TOOLS");
    RefreshSubMenu();
    CurrentChoice = 3;
    FirstChoice = 1;
    TextMode(3);
    SetupInfoLine();
    DisplayInformation();
    headless::Idle(1);
    headless::Key(AsciiKeyCode('/'));
    headless::Keys("ches");
    headless::Idle(1);
    headless::Action([] {
        EXPECT_EQ(headless::Row(24).substr(0, 10), "Find: ches");
        EXPECT_NE(headless::Row(3).find("Chess"), std::string::npos);
        EXPECT_NE(headless::Row(3).find("GAMES"), std::string::npos);
        EXPECT_EQ(headless::Attr(3, 3), 0x4F);
        EXPECT_EQ(headless::Attr(80, 3), 0x47) << "the path dimmer than the description";
        EXPECT_EQ(headless::Row(4), std::string(80, ' '));
    });
    headless::Key(KEY_DOWN);                 // moves among the results only
    headless::Key(KEY_BACKSPACE);
    headless::Keys("z");
    headless::Idle(1);
    headless::Action([] { EXPECT_NE(headless::Row(3).find("No program matches"), std::string::npos); });
    headless::Key(KEY_ESCAPE);
    headless::Idle(1);
    headless::Action([] {
        EXPECT_EQ(headless::Row(2).substr(0, 15), "Sub-Menu: TOOLS");
        EXPECT_EQ(headless::Row(24), std::string(80, ' '));
        EXPECT_EQ(headless::Attr(40, 3 + 3 - 1), 0x4F);
    });
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(GetUserChoice(), 0);
    EXPECT_EQ(headless::Pending(), 0u);
    EXPECT_STREQ(CurrentSubMenu, "TOOLS");
    EXPECT_EQ(CurrentChoice, 3);
    EXPECT_EQ(FirstChoice, 1);
}

}  // namespace

namespace {

TEST_F(FindTest, TheSpaceBarShowsAResultsInformationAndTheResultsFollowADeletion) {
    drives->Write('C', "BATCH/CHESS.BAT", "@ECHO OFF\r\nREM Sub-Menu: GAMES\r\nCALL RUNPROG Chess C: \\CHESS\\ CHESS");
    snprintf(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "N");
    snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "TOOLS");
    RefreshSubMenu();
    CurrentChoice = 2;
    TextMode(3);
    SetupInfoLine();
    headless::Idle(1);
    headless::Key(AsciiKeyCode('/'));
    headless::Keys("chess ");               // the blank ends a word
    headless::Idle(1);
    headless::Action([] { EXPECT_EQ(headless::Row(24).substr(0, 12), "Find: chess "); });
    headless::Keys(" ");                    // a second blank would start no word
    headless::Idle(1);
    headless::Action([] {
        EXPECT_EQ(headless::Row(1).substr(0, 19), "Program Information");
        EXPECT_EQ(headless::Row(3).substr(0, 32), " Batch file name     : CHESS.BAT");
    });
    headless::Key(KEY_ALT_D);
    headless::Idle(1);
    headless::Keys("y");
    headless::Idle(1);
    headless::Action([] {
        EXPECT_EQ(headless::Row(24).substr(0, 12), "Find: chess ");
        EXPECT_NE(headless::Row(3).find("No program matches"), std::string::npos) << "Chess has gone";
    });
    headless::Key(KEY_ESCAPE);
    headless::Idle(1);
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(GetUserChoice(), 0);
    EXPECT_EQ(headless::Pending(), 0u);
    EXPECT_FALSE(drives->Exists('C', "BATCH/CHESS.BAT"));
    EXPECT_STREQ(CurrentSubMenu, "TOOLS") << "back where the find line was opened";
    EXPECT_EQ(CurrentChoice, 2);
}

}  // namespace
