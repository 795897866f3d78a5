// The form primitives: the field editor's keys, character sets and idle
// saver, the yes/no question and the error line, on the headless console.
#include <cstring>
#include <string>
#include <vector>

#include "menu/screentools/charsets.h"
#include "menu/screentools/fieldedit.h"
#include "menu/screentools/screentools.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/menu/menurun.h"

namespace {

enum { COL = 24, ROW = 3, FIELD_ATTR = 0x0F };

// Keypad keys with Num Lock on: the cursor key's scan code, the digit's character.
enum {
    PAD_7 = 0x4737, PAD_8 = 0x4838, PAD_9 = 0x4939, PAD_4 = 0x4B34, PAD_5 = 0x4C35,
    PAD_6 = 0x4D36, PAD_1 = 0x4F31, PAD_2 = 0x5032, PAD_3 = 0x5133, PAD_0 = 0x5230,
    PAD_POINT = 0x532E, PAD_ENTER = 0xE00D,
    SHIFT_F6 = 0x5900, ALT_F7 = 0x6E00, ALT_2 = 0x7900,
};

// Mouse events as the keyboard gives them out.
int Click(int col, int row, int button = MOUSE_LEFT) { return MouseKeyCode({MOUSE_PRESS, button, col, row}); }
int Wheel(int col, int row) { return MouseKeyCode({MOUSE_WHEEL_DOWN, MOUSE_LEFT, col, row}); }

class FieldEditTest : public MenuTest {
protected:
    // Edits `initial` at column 24 of row 3 in white, as the forms do.
    short Edit(const char* initial, int maxLength, const char* allowed) {
        snprintf(field, sizeof field, "%s", initial);
        GotoXY(COL, ROW);
        TextColor(15);
        return EditString(field, maxLength, allowed);
    }
    static void Type(std::initializer_list<int> keys) {
        for (int k : keys) headless::Key(k);
    }
    static std::string FieldRow() { return headless::Row(ROW).substr(COL - 1); }
    static std::string Padded(const std::string& text) {
        return text + std::string(80 - (COL - 1) - text.size(), ' ');
    }
    char field[LINE_BUF] = {};
};

TEST_F(FieldEditTest, EachKeyEditsAtItsPosition) {
    struct Case {
        const char* what;
        const char* initial;
        std::vector<int> keys;   // Enter follows
        const char* result;
    };
    const std::vector<Case> cases = {
        {"typing starts on the first character", "BATCH", {'X'}, "XBATCH"},
        {"typing inserts and moves on", "AB", {'x', 'y'}, "xyAB"},
        {"End goes behind the last character", "AB", {KEY_END, 'X'}, "ABX"},
        {"Right stops behind the last character", "AB", {KEY_RIGHT, KEY_RIGHT, KEY_RIGHT, 'X'}, "ABX"},
        {"Left stops on the first character", "AB", {KEY_RIGHT, KEY_LEFT, KEY_LEFT, 'X'}, "XAB"},
        {"Home goes back to the first character", "AB", {KEY_END, KEY_HOME, 'X'}, "XAB"},
        {"Backspace removes the character before", "ABC", {KEY_END, KEY_BACKSPACE, 'X'}, "ABX"},
        {"Backspace on the first character does nothing", "ABC", {KEY_BACKSPACE}, "ABC"},
        {"Del removes the character under the cursor", "ABC", {KEY_RIGHT, KEY_DEL, 'X'}, "AXC"},
        {"Del behind the last character does nothing", "ABC", {KEY_END, KEY_DEL}, "ABC"},
        {"Insert changes nothing: typing still inserts", "AB", {KEY_INS, 'X', KEY_INS, 'Y'}, "XYAB"},
        {"keypad 7 1 4 6 and the point move and delete", "ABCD",
         {PAD_1, PAD_4, PAD_4, PAD_POINT, PAD_7, PAD_6, PAD_POINT}, "AD"},
        {"keypad 5 and 0 type their digits", "AB", {PAD_5, PAD_0}, "50AB"},
        {"a click puts the cursor on the character clicked", "ABCD", {Click(COL + 2, ROW), 'X'}, "ABXCD"},
        {"a click past the end goes behind the last", "AB", {Click(70, ROW), 'X'}, "ABX"},
        {"a click on the label goes to the first", "AB", {KEY_END, Click(5, ROW), 'X'}, "XAB"},
        // 60 characters from column 24: the last three ("bcd") on the next row.
        {"a click on the row a long field runs on into",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabcd", {Click(2, ROW + 1), KEY_DEL},
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaabd"},
        {"the wheel and the right button do nothing", "AB", {KEY_END, Wheel(COL, ROW), Click(COL, ROW, MOUSE_RIGHT), 'X'},
         "ABX"},
    };
    for (const Case& c : cases) {
        for (int k : c.keys) headless::Key(k);
        headless::Key(KEY_ENTER);
        EXPECT_EQ(Edit(c.initial, 20, ProgramCharSet), EDIT_ACCEPT) << c.what;
        EXPECT_STREQ(field, c.result) << c.what;
        if (strlen(c.result) <= 80 - (COL - 1)) {
            EXPECT_EQ(FieldRow(), Padded(c.result)) << c.what;
        }
        EXPECT_EQ(headless::Beeps(), 0) << c.what;
        headless::Stop();
        headless::Start();
        ClrScr();
    }
}

TEST_F(FieldEditTest, KeysThatEndTheEditGiveTheirResults) {
    struct Case {
        const char* what;
        int key;
        short result;
    };
    const Case cases[] = {
        {"Enter", KEY_ENTER, EDIT_ACCEPT},       {"keypad Enter", PAD_ENTER, EDIT_ACCEPT},
        {"Escape", KEY_ESCAPE, EDIT_ABANDON},    {"Tab", KEY_TAB, EDIT_NEXT},
        {"Down", KEY_DOWN, EDIT_NEXT},           {"Page Down", KEY_PGDN, EDIT_NEXT},
        {"keypad 2", PAD_2, EDIT_NEXT},          {"keypad 3", PAD_3, EDIT_NEXT},
        {"Shift-Tab", KEY_SHIFT_TAB, EDIT_PREVIOUS}, {"Up", KEY_UP, EDIT_PREVIOUS},
        {"Page Up", KEY_PGUP, EDIT_PREVIOUS},    {"keypad 8", PAD_8, EDIT_PREVIOUS},
        {"keypad 9", PAD_9, EDIT_PREVIOUS},
        {"a click on another row", Click(30, ROW + 2), EDIT_CLICKED},
    };
    for (const Case& c : cases) {
        headless::Key('X');
        headless::Key(c.key);
        headless::Key('Z');   // after the end: must stay unread
        EXPECT_EQ(Edit("AB", 20, ProgramCharSet), c.result) << c.what;
        EXPECT_STREQ(field, "XAB") << c.what;
        EXPECT_EQ(headless::Pending(), 1u) << c.what;
        headless::Stop();
        headless::Start();
    }
}

// The form takes the editor into the field clicked at the character
// clicked; a click on no field leaves the cursor where it stood.
TEST_F(FieldEditTest, EditingStartsAndEndsAtAPosition) {
    const struct { int start; std::vector<int> keys; const char* result; int end; } cases[] = {
        {2, {'X', KEY_ENTER}, "ABXCD", 3},
        {9, {'X', KEY_ENTER}, "ABCDX", 5},
        {-3, {'X', KEY_ENTER}, "XABCD", 1},
        {1, {KEY_RIGHT, Click(1, 20)}, "ABCD", 2},
    };
    for (const auto& c : cases) {
        for (int k : c.keys) headless::Key(k);
        snprintf(field, sizeof field, "ABCD");
        GotoXY(COL, ROW);
        int position = c.start;
        EditStringAt(field, 20, ProgramCharSet, &position);
        EXPECT_STREQ(field, c.result) << "from " << c.start;
        EXPECT_EQ(position, c.end) << "from " << c.start;
        headless::Stop();
        headless::Start();
    }
}

TEST_F(FieldEditTest, CharactersOutsideTheSetAreIgnoredWithoutASound) {
    struct Case {
        const char* what;
        const char* set;
        const char* typed;
        const char* result;
    };
    const Case cases[] = {
        {"a point in a file name", FileNameCharSet, "READ.ME", "README"},
        {"a space in a path", PathCharSet, "\\MY DIR\\", "\\MYDIR\\"},
        {"a colon in a path", PathCharSet, "C:\\X", "C\\X"},
        {"a colon in the batch path", BatchPathCharSet, "C:\\BATCH\\", "C:\\BATCH\\"},
        {"a comma in a description", ProgramCharSet, "A,B", "AB"},
        {"a comma in a sub-menu path", SubMenuCharSet, "A,B", "A,B"},
        {"a quote, a semicolon and a plus in a command", CommandCharSet, "a\";+b%1", "ab%1"},
        {"only yes and no for the flag", "yYnN", "xyz", "y"},
    };
    for (const Case& c : cases) {
        headless::Keys(c.typed);
        headless::Key(KEY_ENTER);
        Edit("", 40, c.set);
        EXPECT_STREQ(field, c.result) << c.what;
        EXPECT_EQ(headless::Beeps(), 0) << c.what;
        headless::Stop();
        headless::Start();
    }
}

// Characters of code page 437 beyond ASCII arrive as their bytes with scan
// code 0; descriptions and sub-menu paths take them, names and paths do not.
TEST_F(FieldEditTest, DescriptionsAndSubMenusTakeCodePage437BeyondAscii) {
    struct Case {
        const char* what;
        const char* set;
        const char* result;
    };
    const Case cases[] = {
        {"a description", ProgramCharSet, "Caf\x82 \x7f\xc9\xff"},
        {"a sub-menu path", SubMenuCharSet, "Caf\x82 \x7f\xc9\xff"},
        {"a path", PathCharSet, "Caf"},
        {"a file name", FileNameCharSet, "Caf"},
        {"a command", CommandCharSet, "Caf "},
    };
    for (const Case& c : cases) {
        Type({'C', 'a', 'f', 0x82, ' ', 0x7F, 0xC9, 0xFF, KEY_ENTER});
        Edit("", 40, c.set);
        EXPECT_STREQ(field, c.result) << c.what;
        EXPECT_EQ(FieldRow(), Padded(c.result)) << c.what;
        EXPECT_EQ(headless::Beeps(), 0) << c.what;
        headless::Stop();
        headless::Start();
    }
}

// A character that code page 437 lacks is refused on the error row, in
// any field; the form's key line comes back and typing goes on in the
// field's colour.
TEST_F(FieldEditTest, ACharacterCodePage437LacksIsRefusedOnTheErrorRow) {
    GotoXY(1, 25);
    TextAttr(0x1F);
    CPuts("<ENTER> Accept");
    ClrEol();
    TextAttr(0x07);
    std::string keyRow = headless::Row(25);
    Type({'A', KEY_NOT_CP437, 'B', KEY_ENTER});
    Edit("", 20, ProgramCharSet);
    EXPECT_STREQ(field, "AB");
    EXPECT_EQ(headless::Beeps(), 1);
    // The pause; the beep's tone ends early, since B is waiting.
    EXPECT_GE(headless::DelayedMs(), 2500);
    EXPECT_EQ(headless::Row(25), keyRow);
    for (int c = 1; c <= 80; c++) EXPECT_EQ(headless::Attr(c, 25), 0x1F) << "column " << c;
    EXPECT_EQ(headless::Attr(COL + 1, ROW), FIELD_ATTR) << "B in the field's colour";
}

TEST_F(FieldEditTest, AFullFieldBeepsAndKeepsItsText) {
    headless::Keys("ABCD");
    headless::Key(KEY_ENTER);
    Edit("", 3, ProgramCharSet);
    EXPECT_STREQ(field, "ABC");
    EXPECT_EQ(headless::Beeps(), 1);
    EXPECT_EQ(FieldRow(), Padded("ABC"));
}

// Text read from a file may be longer than the field: it can be shortened,
// and takes a character again only once it is shorter than the maximum.
TEST_F(FieldEditTest, AFieldLongerThanItsMaximumOnlyShrinksUntilItFits) {
    Type({KEY_END, 'X', KEY_BACKSPACE, KEY_HOME, KEY_DEL, 'Y', KEY_DEL, 'Z', KEY_DEL, 'W', KEY_ENTER});
    Edit("ABCDEF", 3, ProgramCharSet);
    // ABCDEF -> ABCDE -> BCDE -> CDE (still full: Z beeps) -> DE -> WDE;
    // X, Y and Z, typed ahead, ring one bell.
    EXPECT_STREQ(field, "WDE");
    EXPECT_EQ(headless::Beeps(), 1);
    EXPECT_EQ(FieldRow(), Padded("WDE"));
}

TEST_F(FieldEditTest, ShowsTheFieldInItsColourAndTheCursorOnTheEditingPosition) {
    std::vector<int> cols;
    auto note = [&] { cols.push_back(WhereX()); };
    headless::Action(note);
    Type({KEY_END});
    headless::Action(note);
    Type({KEY_BACKSPACE});
    headless::Action(note);
    Type({KEY_HOME, KEY_RIGHT});
    headless::Action([&] {
        note();
        EXPECT_EQ(WhereY(), ROW);
        EXPECT_EQ(GetCursorType(), CURSOR_NORMAL);
    });
    headless::Key(KEY_ENTER);
    Edit("ABCD", 10, ProgramCharSet);
    EXPECT_EQ(cols, (std::vector<int>{COL, COL + 4, COL + 3, COL + 1}));
    for (int c = COL; c < COL + 3; c++) EXPECT_EQ(headless::Attr(c, ROW), FIELD_ATTR);
    EXPECT_EQ(FieldRow(), Padded("ABC"));
}

// The saver starts only after more than 60 seconds without a key; the key
// that ends it is not typed, and the field and cursor are back as they were.
TEST_F(FieldEditTest, TheSaverStartsAfterMoreThanAMinuteAndGivesTheFieldBack) {
    GotoXY(1, 1);
    CPuts("Form title");
    Type({KEY_END, KEY_LEFT});
    // Not started when the clock shows 60 seconds idle: the key pressed a
    // second later is typed.
    headless::Idle(61);
    headless::Key('1');
    headless::Idle(62);
    headless::Key('2');          // ends the saver: not typed
    headless::Idle(1);
    headless::Action([&] {
        EXPECT_EQ(headless::Row(1).substr(0, 10), "Form title");
        EXPECT_EQ(FieldRow(), Padded("AB1C"));
        EXPECT_EQ(headless::Attr(COL, ROW), FIELD_ATTR);
        EXPECT_EQ(WhereX(), COL + 3);
        EXPECT_EQ(WhereY(), ROW);
        EXPECT_EQ(GetCursorType(), CURSOR_NORMAL);
    });
    Type({'3', KEY_ENTER});
    Edit("ABC", 10, ProgramCharSet);
    EXPECT_STREQ(field, "AB13C");
}

TEST_F(FieldEditTest, InsertCharAndDeleteCharWorkOnPositions) {
    struct Case {
        const char* text;
        int position;
        const char* inserted;   // InsertChar(text, 'X', position)
        const char* deleted;    // DeleteChar(text, position)
    };
    const Case cases[] = {
        {"ABC", 0, "XABC", "BC"}, {"ABC", 1, "AXBC", "AC"}, {"ABC", 2, "ABXC", "AB"},
        {"ABC", 3, "ABCX", "ABC"}, {"ABC", 4, "ABC", "ABC"}, {"", 0, "X", ""},
        {"ABC", -1, "ABC", "ABC"},
    };
    for (const Case& c : cases) {
        char text[LINE_BUF];
        snprintf(text, sizeof text, "%s", c.text);
        InsertChar(text, 'X', c.position);
        EXPECT_STREQ(text, c.inserted) << c.text << " at " << c.position;
        snprintf(text, sizeof text, "%s", c.text);
        DeleteChar(text, c.position);
        EXPECT_STREQ(text, c.deleted) << c.text << " at " << c.position;
    }
    char full[LINE_BUF];
    memset(full, 'A', LINE_BUF - 1);
    full[LINE_BUF - 1] = '\0';
    InsertChar(full, 'X', 0);
    EXPECT_EQ(full[0], 'A');
    EXPECT_EQ(strlen(full), (size_t)LINE_BUF - 1);
}

TEST_F(FieldEditTest, ConfirmTakesOnlyYesOrNo) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        short answer;
    };
    const std::vector<Case> cases = {
        {"y", {'y'}, 1}, {"Y", {'Y'}, 1}, {"n", {'n'}, 0}, {"N", {'N'}, 0},
        {"Enter, Escape and other letters are ignored", {KEY_ENTER, KEY_ESCAPE, 'x', ' ', 'y'}, 1},
        // an extended key's scan code is no answer: 0x59 is Y, 0x6E n, 0x79 y
        {"function keys are ignored", {SHIFT_F6, ALT_F7, ALT_2, KEY_DOWN, 'N'}, 0},
    };
    for (const Case& c : cases) {
        for (int k : c.keys) headless::Key(k);
        headless::Key('Y');   // after the answer: must stay unread
        GotoXY(1, 25);
        CPuts("Question [Y/N]? ");
        std::string before = ScreenText();
        EXPECT_EQ(Confirm(), c.answer) << c.what;
        EXPECT_EQ(headless::Pending(), 1u) << c.what;
        EXPECT_EQ(ScreenText(), before) << c.what;
        headless::Stop();
        headless::Start();
    }
}

TEST_F(FieldEditTest, ConfirmRunsTheSaverAndDiscardsItsKey) {
    GotoXY(1, 25);
    CPuts("Question [Y/N]? ");
    headless::Idle(61);      // a minute idle on the clock is not yet enough
    headless::Key('y');
    EXPECT_EQ(Confirm(), 1);

    SetCursorType(CURSOR_HIDDEN);
    headless::Idle(62);
    headless::Key('y');      // ends the saver: no answer
    headless::Idle(1);
    headless::Action([] {
        EXPECT_EQ(headless::Row(25).substr(0, 16), "Question [Y/N]? ");
        EXPECT_EQ(GetCursorType(), CURSOR_NORMAL);
    });
    headless::Key('n');
    EXPECT_EQ(Confirm(), 0);
}

// A form left alone sleeps until its saver is due, looking at the calendar
// clock once a second on the way: 30 seconds are at most 31 wake-ups, where
// a fixed 20 ms pass would be 1500.
TEST_F(FieldEditTest, AFormLeftAloneWakesOnlyWhenSomethingIsDue) {
    struct Case {
        const char* what;
        bool question;           // Confirm, else the field editor
        int key;                 // ends the wait
    };
    const Case cases[] = {{"the field editor", false, KEY_ENTER}, {"the yes/no question", true, 'y'}};
    for (const Case& c : cases) {
        long start = headless::Wakeups(), idle = -1;
        headless::Idle(30);
        headless::Action([&] { idle = headless::Wakeups() - start; });
        headless::Key(c.key);
        if (c.question)
            EXPECT_EQ(Confirm(), 1) << c.what;
        else
            EXPECT_EQ(Edit("AB", 10, ProgramCharSet), EDIT_ACCEPT) << c.what;
        EXPECT_EQ(headless::Pending(), 0u) << c.what;
        EXPECT_GE(idle, 1) << c.what;
        EXPECT_LE(idle, 31) << c.what << ": wake-ups in 30 s left alone";
        headless::Stop();
        headless::Start();
    }
}

TEST_F(FieldEditTest, BatchErrorFillsRowTwentyFiveInRedBeepsAndPauses) {
    GotoXY(1, 1);
    CPuts("Form title");
    BatchError("You must enter a Batch File Path!");
    std::string text = "ERROR : You must enter a Batch File Path!";
    EXPECT_EQ(headless::Row(25), text + std::string(80 - text.size(), ' '));
    for (int c = 1; c <= 80; c++) EXPECT_EQ(headless::Attr(c, 25), 0x4F) << "column " << c;
    EXPECT_EQ(GetTextAttr(), 0x07);
    EXPECT_EQ(headless::Beeps(), 1);
    EXPECT_EQ(headless::DelayedMs(), 2700);

    // A message too long for the row is cut, never scrolling the screen.
    BatchError(std::string(100, 'M').c_str());
    EXPECT_EQ(headless::Row(1).substr(0, 10), "Form title");
    EXPECT_EQ(headless::Row(25), "ERROR : " + std::string(71, 'M') + " ");
}

}  // namespace
