// The menu screen: moves of the highlight, first-letter jumps, the key loop
// with its results, the redraw of two rows, and the idle saver.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "menu/display/infoline.h"
#include "menu/screens/menuscreen.h"
#include "menu/screentools/screentools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/menu/menurun.h"

namespace {

enum { NORMAL = 0x07, HIGHLIGHT = 0x4F };

class MenuScreenTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        OmitAbsentPrograms[0] = 'Y';
        OmitAbsentPrograms[1] = '\0';
        SetupInfoLine();
    }
    // A list of n entries named "ENTRY 0" ... with the fixed ones in place.
    static void MakeList(int n) {
        NumOfDisplayedItems = (short)n;
        for (int i = 0; i < n; i++) {
            snprintf(DisplayedItemList[i].Name, LINE_BUF, "ENTRY %d", i);
            DisplayedItemList[i].BatchName[0] = '\0';
        }
        PadDisplayedNames();
    }
    // Entries 1 .. n-4 from the given texts, between exit and tail.
    static void MakeMenu(std::initializer_list<const char*> texts) {
        NumOfDisplayedItems = 0;
        auto add = [](const char* t) {
            snprintf(DisplayedItemList[NumOfDisplayedItems++].Name, LINE_BUF, "%s", t);
        };
        add("EXIT FROM MENU");
        for (const char* t : texts) add(t);
        add("EDIT SYSTEM CONFIGURATION");
        add("CREATE NEW BATCH FILE");
        add("REFRESH MENU ITEM LIST");
        PadDisplayedNames();
    }
    static std::string Shown(int index) { return DisplayedItemList[index].DisplayName; }
    // Keys typed once the menu is up (keys typed before it are discarded).
    static void TypeLater(std::initializer_list<int> keys) {
        headless::Idle(1);
        for (int k : keys) headless::Key(k);
    }
};

TEST_F(MenuScreenTest, MovesStopAtBothEndsAndPageByTen) {
    struct Case {
        const char* what;
        void (*move)();
        short n, from, to;
    } cases[] = {
        {"up at the top", PreviousChoice, 30, 0, 0},
        {"up", PreviousChoice, 30, 7, 6},
        {"down at the bottom", NextChoice, 30, 29, 29},
        {"down", NextChoice, 30, 7, 8},
        {"page up below 10", PageUpChoice, 30, 9, 0},
        {"page up", PageUpChoice, 30, 15, 5},
        {"page down", PageDownChoice, 30, 5, 15},
        {"page down to N-2", PageDownChoice, 30, 18, 28},
        {"page down past N-2", PageDownChoice, 30, 19, 29},
        {"page down at the end", PageDownChoice, 30, 29, 29},
        {"page down, short list", PageDownChoice, 4, 0, 3},
        {"home", HomeChoice, 30, 17, 0},
        {"end", EndChoice, 30, 3, 29},
    };
    for (const Case& c : cases) {
        MakeList(c.n);
        CurrentChoice = c.from;
        c.move();
        EXPECT_EQ(CurrentChoice, c.to) << c.what;
    }
}

TEST_F(MenuScreenTest, LetterJumpsToTheFirstEntryAtOrAfterIt) {
    MakeMenu({"[  Sub-Menu GAMES  ]", "[  Sub-Menu ZZ  ]", "3D Maze", "apple", "Banana", "Zork", "\xC4rger"});
    struct Case {
        char key;
        const char* lands;
    } cases[] = {
        {'0', "3D Maze"}, {'4', "apple"}, {'A', "apple"}, {'B', "Banana"},
        {'C', "Zork"},    {'G', "Zork"},  {'Z', "Zork"},
    };
    for (const Case& c : cases) {
        CurrentChoice = 0;
        JumpToLetter(c.key);
        EXPECT_STREQ(DisplayedItemList[CurrentChoice].Name, c.lands) << c.key;
    }
    // The last catalogue entry (N - 4) is looked at too.
    MakeMenu({"Apple", "Banana"});
    JumpToLetter('B');
    EXPECT_EQ(CurrentChoice, 2);
}

TEST_F(MenuScreenTest, LetterWithNothingAtOrAfterItLandsOnRefresh) {
    struct Case {
        const char* what;
        std::initializer_list<const char*> texts;
        char key;
    } cases[] = {
        {"empty main menu", {}, 'A'},
        {"empty main menu, digit", {}, '0'},
        {"only sub-menu entries", {"[  Return to the Main Menu  ]", "[  Sub-Menu ZORK  ]"}, 'Z'},
        {"all before the key", {"Apple", "Banana"}, 'C'},
        {"high first character", {"\xE9t\xE9"}, '0'},
    };
    for (const Case& c : cases) {
        MakeMenu(c.texts);
        CurrentChoice = 1;
        JumpToLetter(c.key);
        EXPECT_EQ(CurrentChoice, NumOfDisplayedItems - 1) << c.what;
    }
}

TEST_F(MenuScreenTest, EnterAndEscapeEndTheLoop) {
    struct Case {
        const char* what;
        std::initializer_list<int> keys;
        short start, result, exitFlag;
    } cases[] = {
        {"enter on a program", {KEY_ENTER}, 5, 5, 0},
        {"enter on exit", {KEY_ENTER}, 0, 0, 1},
        {"escape", {KEY_ESCAPE}, 5, 0, 0},
        {"escape on exit", {KEY_ESCAPE}, 0, 0, 0},
        {"moves, then enter", {KEY_DOWN, KEY_DOWN, KEY_UP, KEY_ENTER}, 5, 6, 0},
        {"lower-case letter", {AsciiKeyCode('e'), KEY_ENTER}, 0, 1, 0},
        // Letters and digits jump ("0" to "Z"); the characters just outside do nothing.
        {"digit 0 jumps", {AsciiKeyCode('0'), KEY_ENTER}, 5, 1, 0},
        {"Z jumps", {AsciiKeyCode('Z'), KEY_ENTER}, 5, 29, 0},
        {"z jumps as Z", {AsciiKeyCode('z'), KEY_ENTER}, 5, 29, 0},
        {"slash opens the find line, escape there changes nothing",
         {AsciiKeyCode('/'), KEY_ESCAPE, KEY_ENTER}, 5, 5, 0},
        {"bracket does nothing", {AsciiKeyCode('['), KEY_ENTER}, 5, 5, 0},
        {"keypad 8 with Num Lock moves up", {0x4838, KEY_ENTER}, 5, 4, 0},
        {"other keys do nothing", {KEY_F1, KEY_TAB, AsciiKeyCode('!'), KEY_ENTER}, 5, 5, 0},
    };
    for (const Case& c : cases) {
        headless::Start();
        MakeList(30);
        ExitFlag = 0;
        CurrentChoice = c.start;
        FirstChoice = 0;
        TypeLater(c.keys);
        EXPECT_EQ(GetUserChoice(), c.result) << c.what;
        EXPECT_EQ(ExitFlag, c.exitFlag) << c.what;
        EXPECT_EQ(GetCursorType(), CURSOR_NORMAL) << c.what;
    }
}

// The mouse on the list: a click highlights, a click on the highlighted
// entry or the second press of a double click runs it as Enter, the wheel
// moves by three; clicks beside the entries do nothing.  The list shows
// entries 0 to 20 on rows 3 to 23.
int Press(int row, int action = MOUSE_PRESS, int button = MOUSE_LEFT) {
    return MouseKeyCode({action, button, 40, row});
}
int Turn(int action) { return MouseKeyCode({action, MOUSE_LEFT, 40, 10}); }
bool SaverShowing();

TEST_F(MenuScreenTest, TheMouseHighlightsRunsAndScrollsTheList) {
    struct Case {
        const char* what;
        std::initializer_list<int> keys;   // Escape follows where nothing ran
        short start, result;
        bool ran;
        size_t unread;                     // keys left when the loop ended
    } cases[] = {
        {"a click highlights", {Press(10)}, 2, 7, false, 0},
        {"a click on the highlighted entry runs it", {Press(5)}, 2, 2, true, 0},
        {"a double click runs", {Press(8), Press(8, MOUSE_DOUBLE)}, 2, 5, true, 0},
        {"the second press of a double click whose first ran is the next screen's",
         {Press(5), Press(5, MOUSE_DOUBLE)}, 2, 2, true, 1},
        {"a double click begun before a key does nothing", {Press(8), KEY_DOWN, Press(8, MOUSE_DOUBLE)}, 2, 6, false, 0},
        {"the wheel moves by three", {Turn(MOUSE_WHEEL_DOWN), Turn(MOUSE_WHEEL_DOWN), Turn(MOUSE_WHEEL_UP)}, 2, 5, false, 0},
        {"the wheel stops at both ends", {Turn(MOUSE_WHEEL_UP)}, 1, 0, false, 0},
        {"the wheel scrolls the list", {Turn(MOUSE_WHEEL_DOWN)}, 19, 22, false, 0},
        {"the right button does nothing", {Press(10, MOUSE_PRESS, MOUSE_RIGHT)}, 2, 2, false, 0},
        {"rows beside the list do nothing", {Press(1), Press(2), Press(24), Press(25)}, 2, 2, false, 0},
    };
    for (const Case& c : cases) {
        headless::Start();
        MakeList(30);
        CurrentChoice = c.start;
        FirstChoice = 0;
        std::vector<int> keys(c.keys);
        if (!c.ran) keys.push_back(KEY_ESCAPE);
        headless::Idle(1);
        for (int k : keys) headless::Key(k);
        short result = GetUserChoice();
        EXPECT_EQ(CurrentChoice, c.result) << c.what;
        EXPECT_EQ(result, c.ran ? c.result : 0) << c.what;
        EXPECT_EQ(headless::Pending(), c.unread) << c.what;
    }
    // A second press after a run lands on the next list shown.
    headless::Start();
    MakeList(30);
    CurrentChoice = 4;
    headless::Idle(1);
    headless::Key(Press(7, MOUSE_DOUBLE));
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(GetUserChoice(), 0) << "a double click whose first press this list did not take";
    EXPECT_EQ(CurrentChoice, 4);
}

// HARBOURNE_SAVER switches the saver off or sets its idle time; anything
// else keeps the minute.
TEST_F(MenuScreenTest, HarbourneSaverSwitchesTheSaverOffOrSetsItsTime) {
    const struct { const char* setting; long idle; bool shown; } cases[] = {
        {"off", 600, false}, {"OFF", 600, false}, {"0", 600, false},
        {"5", 4, false}, {"5", 6, true}, {"90", 61, false}, {"90", 91, true},
        {"soon", 59, false}, {"soon", 61, true}, {"-5", 61, true}, {"999999", 61, true}, {"", 61, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("HARBOURNE_SAVER=") + c.setting + " after " + std::to_string(c.idle) + " s");
        setenv("HARBOURNE_SAVER", c.setting, 1);
        headless::Start();
        MakeList(30);
        DisplayInformation();
        headless::Idle(c.idle);
        bool shown = false;
        headless::Action([&shown] { shown = SaverShowing(); });
        headless::Key(KEY_ESCAPE);          // ends the saver, if it runs, or the menu
        headless::Idle(1);
        headless::Key(KEY_ESCAPE);
        GetUserChoice();
        EXPECT_EQ(shown, c.shown);
    }
    unsetenv("HARBOURNE_SAVER");
}

// Keys given by their BIOS codes (scan code << 8 | character), so that the
// table of scan codes is checked by number; the keypad's digits with Num
// Lock on move as the plain keys do, because the scan code decides first.
TEST_F(MenuScreenTest, ScanCodeDecidesTheMove) {
    struct Case {
        int code;
        short result;
    } cases[] = {
        {71 << 8, 0},  {72 << 8, 14}, {73 << 8, 5},  {75 << 8, 14},
        {77 << 8, 16}, {79 << 8, 29}, {80 << 8, 16}, {81 << 8, 25},
        {71 << 8 | '7', 0},  {72 << 8 | '8', 14}, {73 << 8 | '9', 5},  {75 << 8 | '4', 14},
        {77 << 8 | '6', 16}, {79 << 8 | '1', 29}, {80 << 8 | '2', 16}, {81 << 8 | '3', 25},
        {74 << 8 | '-', 15}, {78 << 8 | '+', 15}, {76 << 8, 15}, {82 << 8, 15}, {83 << 8, 15},
    };
    for (const Case& c : cases) {
        headless::Start();
        MakeList(30);
        CurrentChoice = 15;
        FirstChoice = 0;
        TypeLater({c.code, KEY_ENTER});
        EXPECT_EQ(GetUserChoice(), c.result) << std::hex << c.code;
    }
}

TEST_F(MenuScreenTest, KeysTypedBeforeTheMenuIsShownAreDiscarded) {
    MakeList(30);
    CurrentChoice = 5;
    headless::Key(KEY_ENTER);               // waiting already when the loop starts
    TypeLater({KEY_DOWN, KEY_ESCAPE});
    EXPECT_EQ(GetUserChoice(), 0);
    EXPECT_EQ(CurrentChoice, 6);
}

TEST_F(MenuScreenTest, ListScrollsToKeepTheHighlightVisible) {
    struct Case {
        const char* what;
        short n, start, first;
        int key;
        short current, firstAfter;
    } cases[] = {
        {"end in 40 entries", 40, 0, 0, KEY_END, 39, 19},
        {"down from the bottom row", 30, 20, 0, KEY_DOWN, 21, 1},
        {"up from the top row", 30, 10, 10, KEY_UP, 9, 9},
        {"home", 40, 30, 19, KEY_HOME, 0, 0},
        {"page down", 40, 15, 0, KEY_PGDN, 25, 5},
    };
    for (const Case& c : cases) {
        headless::Start();
        MakeList(c.n);
        CurrentChoice = c.start;
        FirstChoice = c.first;
        TypeLater({c.key});
        headless::Action([&] {
            for (int row = 3; row <= 23; row++) {
                int index = c.firstAfter + row - 3;
                EXPECT_EQ(headless::Row(row), Shown(index)) << c.what << " row " << row;
                EXPECT_EQ(headless::Attr(40, row), index == c.current ? HIGHLIGHT : NORMAL)
                    << c.what << " row " << row;
            }
        });
        headless::Key(KEY_ESCAPE);
        GetUserChoice();
        EXPECT_EQ(CurrentChoice, c.current) << c.what;
        EXPECT_EQ(FirstChoice, c.firstAfter) << c.what;
    }
}

TEST_F(MenuScreenTest, ShortListLeavesTheRowsBelowItAlone) {
    MakeList(4);
    for (int row = 3; row <= 24; row++) {
        GotoXY(1, row);
        CPuts("#");
    }
    DisplayChoices(0, 2);
    for (int row = 3; row <= 6; row++) EXPECT_EQ(headless::Row(row), Shown(row - 3));
    EXPECT_EQ(headless::Attr(1, 5), HIGHLIGHT);
    for (int row = 7; row <= 24; row++) EXPECT_EQ(headless::Row(row)[0], '#') << row;
    EXPECT_EQ(GetTextAttr(), NORMAL);
}

TEST_F(MenuScreenTest, MovingWithinTheRowsRedrawsOnlyTwo) {
    struct Case {
        const char* what;
        int first, current, oldFirst, oldCurrent;
        std::vector<int> redrawn;   // rows expected to change
    } cases[] = {
        {"down one", 0, 3, 0, 2, {5, 6}},
        {"jump within the rows", 4, 20, 4, 9, {8, 19}},
        {"no move", 0, 3, 0, 3, {}},
        {"scrolled", 1, 21, 0, 20, {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                    18, 19, 20, 21, 22, 23}},
    };
    for (const Case& c : cases) {
        MakeList(30);
        for (int row = 1; row <= 25; row++) {
            GotoXY(1, row);
            TextAttr(0x12);
            CPuts(std::string(row == 25 ? 79 : 80, '~').c_str());
        }
        TextAttr(NORMAL);
        UpdateDisplayedChoices(c.first, c.current, c.oldFirst, c.oldCurrent);
        for (int row = 1; row <= 25; row++) {
            bool redrawn = std::find(c.redrawn.begin(), c.redrawn.end(), row) != c.redrawn.end();
            if (!redrawn) {
                EXPECT_EQ(headless::Attr(1, row), 0x12) << c.what << " row " << row;
                continue;
            }
            int index = c.first + row - 3;
            EXPECT_EQ(headless::Row(row), Shown(index)) << c.what << " row " << row;
            EXPECT_EQ(headless::Attr(80, row), index == c.current ? HIGHLIGHT : NORMAL)
                << c.what << " row " << row;
        }
        EXPECT_EQ(GetTextAttr(), NORMAL) << c.what;
    }
}

// An idle menu sleeps until something on it is due: 8 info-line steps a
// second while it moves, the clock's second during a pause.
TEST_F(MenuScreenTest, AnIdleMenuWakesOnlyWhenSomethingIsDue) {
    MakeList(30);
    SetupInfoLine();
    PosInInfo = (short)(InfoLen - 74);          // just after a pause
    InfoStepDue = 0;
    long moving = 0, paused = 0;
    headless::Idle(10);
    headless::Action([&] {
        moving = headless::Wakeups();
        PosInInfo = (short)(InfoLen - 153);      // the pause with the clock in view
        InfoStepDue = MillisNow() + 6000;
    });
    headless::Idle(5);
    headless::Action([&] { paused = headless::Wakeups() - moving; });
    headless::Key(KEY_ESCAPE);
    GetUserChoice();
    EXPECT_GE(moving, 75);
    EXPECT_LE(moving, 100) << "wake-ups in 10 s of a moving line";
    EXPECT_GE(paused, 4);
    EXPECT_LE(paused, 7) << "wake-ups in 5 s of a pause with the clock shown";
}

// Keys held down come in at the repeat rate; the info line keeps its pace.
TEST_F(MenuScreenTest, AHeldKeyDoesNotSpeedTheInfoLine) {
    MakeList(30);
    short before = -1, after = -1;
    headless::Idle(1);
    headless::Action([&] {
        before = PosInInfo;
        InfoStepDue = MillisNow() + 125;        // the next step a moment away
    });
    for (int i = 0; i < 60; i++) headless::Key(i % 2 ? KEY_UP : KEY_DOWN);
    headless::Action([&] { after = PosInInfo; });
    headless::Key(KEY_ESCAPE);
    GetUserChoice();
    EXPECT_GT(before, 0);
    EXPECT_EQ(after, before) << "60 keys and no time between them";
}

TEST_F(MenuScreenTest, InfoLineMovesWhileTheMenuWaits) {
    MakeList(30);
    PosInInfo = 0;
    InfoStepDue = 0;
    std::string first;
    headless::Idle(1);
    headless::Action([&] { first = headless::Row(1); });
    headless::Idle(10);
    headless::Action([&] {
        EXPECT_NE(headless::Row(1), first);
        EXPECT_EQ(headless::Attr(1, 1), 0x1F);
        EXPECT_GT(PosInInfo, 0);
    });
    headless::Key(KEY_ESCAPE);
    GetUserChoice();
    EXPECT_NE(first.find("Harbourne - Release Version 6.30"), std::string::npos) << first;
}

TEST_F(MenuScreenTest, SpaceRedrawsThePanelAndTheList) {
    MakeList(30);
    CurrentChoice = 7;
    FirstChoice = 2;
    TypeLater({KEY_SPACE});
    headless::Idle(1);
    headless::Key(AsciiKeyCode('x'));      // closes the information screen
    headless::Idle(1);
    headless::Action([&] {
        EXPECT_EQ(headless::Row(2).substr(0, 10), "Main Menu:");
        EXPECT_EQ(headless::Row(25).substr(0, 6), "Cursor");
        for (int row = 3; row <= 23; row++) EXPECT_EQ(headless::Row(row), Shown(row + 2 - 3));
        EXPECT_EQ(headless::Attr(1, 7 - 2 + 3), HIGHLIGHT);
    });
    headless::Key(KEY_ENTER);
    EXPECT_EQ(GetUserChoice(), 7);
    EXPECT_EQ(FirstChoice, 2);
}

// The saver is running when the info line's bar has given way to its
// grey text and row 25 is empty.
bool SaverShowing() {
    return headless::Attr(1, 1) == NORMAL && headless::Row(1) != std::string(80, ' ') &&
           headless::Row(25) == std::string(80, ' ');
}

TEST_F(MenuScreenTest, IdleMinuteStartsTheSaverAndItsKeyIsNotSeen) {
    MakeList(30);
    CurrentChoice = 3;
    DisplayInformation();                   // the panel, as the main loop draws it
    headless::Idle(59);
    headless::Action([] { EXPECT_FALSE(SaverShowing()) << "after 59 seconds"; });
    headless::Idle(2);
    headless::Action([] { EXPECT_TRUE(SaverShowing()) << "after 61 seconds"; });
    headless::Key(KEY_ENTER);               // ends the saver only
    headless::Key(KEY_DOWN);                // typed during the saver: discarded too
    headless::Idle(59);
    headless::Action([] {
        EXPECT_FALSE(SaverShowing()) << "59 seconds after the saver";
        EXPECT_EQ(headless::Row(2).substr(0, 10), "Main Menu:");
        EXPECT_EQ(headless::Attr(1, 3 - 0 + 3), HIGHLIGHT);
    });
    headless::Idle(2);
    headless::Action([] { EXPECT_TRUE(SaverShowing()) << "61 seconds after the saver"; });
    headless::Key(KEY_SPACE);
    headless::Idle(1);
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(GetUserChoice(), 0);
    EXPECT_EQ(CurrentChoice, 3);
    EXPECT_EQ(ExitFlag, 0);
    EXPECT_EQ(headless::Pending(), 0u);
}

TEST_F(MenuScreenTest, EveryKeyRestartsTheIdleMinute) {
    MakeList(30);
    DisplayInformation();
    headless::Idle(50);
    headless::Key(KEY_DOWN);
    headless::Idle(50);                     // 100 seconds in, 50 after the key
    headless::Action([] { EXPECT_FALSE(SaverShowing()); });
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(GetUserChoice(), 0);
}

// Another screen (the item information screen, a form) may show the cursor
// while the menu waits; every pass hides it again.
TEST_F(MenuScreenTest, CursorIsHiddenOnEveryPass) {
    MakeList(30);
    headless::Idle(1);
    headless::Action([] {
        EXPECT_EQ(GetCursorType(), CURSOR_HIDDEN);
        SetCursorType(CURSOR_NORMAL);
    });
    headless::Idle(1);
    headless::Action([] { EXPECT_EQ(GetCursorType(), CURSOR_HIDDEN); });
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(GetUserChoice(), 0);
    EXPECT_EQ(GetCursorType(), CURSOR_NORMAL);
}

TEST_F(MenuScreenTest, ClockThatWentBackStartsNoSaver) {
    MakeList(30);
    TypeLater({});
    headless::Action([] { LastUsed += 3600; });     // as if the clock had been set back an hour
    headless::Idle(120);
    headless::Action([] { EXPECT_FALSE(SaverShowing()); });
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(GetUserChoice(), 0);
}

TEST_F(MenuScreenTest, BeepIsOneToneOf200Milliseconds) {
    long long before = headless::DelayedMs();
    int beeps = headless::Beeps();
    Beep();
    EXPECT_EQ(headless::Beeps(), beeps + 1);
    EXPECT_EQ(headless::DelayedMs(), before + 200);
}

TEST_F(MenuScreenTest, ClrKeyBufferDiscardsEveryWaitingKey) {
    headless::Keys("abc");
    ClrKeyBuffer();
    EXPECT_EQ(KbHit(), 0);
    EXPECT_EQ(headless::Pending(), 0u);
}

}  // namespace
