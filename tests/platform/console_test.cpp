// The virtual screen: cursor, run-on and scrolling, colours, clearing and
// rectangle copies, read back cell by cell through the headless backend.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/headless.h"

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Start(); }
    void TearDown() override { headless::Stop(); }
};

std::string Cols(int row, int from, int to) {
    return headless::Row(row).substr(from - 1, to - from + 1);
}

TEST_F(ConsoleTest, StartsBlankInLightGreyAndNotInUse) {
    EXPECT_FALSE(ConsoleInUse());
    EXPECT_EQ(headless::Row(1), std::string(80, ' '));
    EXPECT_EQ(headless::Attr(80, 25), 0x07);
    EXPECT_EQ(GetTextAttr(), 0x07);
    TextColor(15);   // colours alone draw nothing
    EXPECT_FALSE(ConsoleInUse());
    CPuts("x");
    EXPECT_TRUE(ConsoleInUse());
}

TEST_F(ConsoleTest, WritesRunOnPastColumn80IntoTheNextRow) {
    TextAttr(0x1F);
    GotoXY(75, 3);
    CPuts("ABCDEFGHIJ");
    EXPECT_EQ(Cols(3, 75, 80), "ABCDEF");
    EXPECT_EQ(Cols(4, 1, 5), "GHIJ ");
    EXPECT_EQ(headless::Attr(80, 3), 0x1F);
    EXPECT_EQ(headless::Attr(4, 4), 0x1F);
    EXPECT_EQ(headless::Attr(5, 4), 0x07);
    EXPECT_EQ(WhereX(), 5);
    EXPECT_EQ(WhereY(), 4);
}

TEST_F(ConsoleTest, FilledRowEndsWithCursorOnNextRowWithoutScrolling) {
    GotoXY(1, 24);
    CPuts(std::string(80, 'R').c_str());
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 25);
    EXPECT_EQ(headless::Row(24), std::string(80, 'R'));
}

// Past the last cell the whole screen moves up one row, cells with their
// colours; the new bottom row is blank in the current colours.
TEST_F(ConsoleTest, OutputPastRow25ScrollsKeepingAttributes) {
    struct Case { const char* name; std::string text; int col; };
    const Case cases[] = {
        {"run-on", std::string(81, 'W'), 1},
        {"newline", std::string(80, 'W').substr(0, 3) + "\n", 1},
        {"last cell", "W", 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Start();
        TextAttr(0x4F);
        GotoXY(1, 2);
        CPuts("second");
        TextAttr(0x2E);
        GotoXY(c.col, 25);
        CPuts(c.text.c_str());
        EXPECT_EQ(Cols(1, 1, 6), "second");
        EXPECT_EQ(headless::Attr(1, 1), 0x4F);
        EXPECT_EQ(headless::Attr(c.col, 24), 0x2E);
        EXPECT_EQ(headless::Attr(7, 1), 0x07);
        EXPECT_EQ(WhereY(), 25);
        EXPECT_EQ(WhereX(), (int)c.text.size() == 81 ? 2 : 1);
        EXPECT_EQ(headless::Attr(80, 25), 0x2E);
        std::string bottom = headless::Row(25);
        EXPECT_EQ(bottom.substr(1), std::string(79, ' '));
    }
}

TEST_F(ConsoleTest, ControlBytes) {
    struct Case { const char* name; int startCol; int ch; int col, row; int beeps; };
    const Case cases[] = {
        {"CR to column 1", 40, '\r', 1, 5, 0},
        {"LF to column 1 of next row", 40, '\n', 1, 6, 0},
        {"BS one column back", 40, '\b', 39, 5, 0},
        {"BS stops at column 1", 1, '\b', 1, 5, 0},
        {"BEL rings, cursor stays", 40, '\a', 40, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Start();
        GotoXY(1, 5);
        CPuts(std::string(79, '.').c_str());
        GotoXY(c.startCol, 5);
        PutCh(c.ch);
        EXPECT_EQ(WhereX(), c.col);
        EXPECT_EQ(WhereY(), c.row);
        EXPECT_EQ(Cols(5, 1, 79), std::string(79, '.'));  // nothing erased
        EXPECT_EQ(headless::Beeps(), c.beeps);
    }
}

// Text from a file (a menu entry) can hold any byte: in a string only the
// line ends are controls, BEL and BS are shown as their glyphs.
TEST_F(ConsoleTest, StringsShowBellAndBackspaceAsGlyphs) {
    GotoXY(1, 5);
    CPuts("a\ab\bc");
    EXPECT_EQ(Cols(5, 1, 5), "a\ab\bc");
    EXPECT_EQ(WhereX(), 6);
    EXPECT_EQ(headless::Beeps(), 0);
    CPrintf("%s\r\n", "x\a");
    EXPECT_EQ(WhereY(), 6) << "line ends still move the cursor";
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(headless::Beeps(), 0);
}

TEST_F(ConsoleTest, OtherBytesAreGlyphs) {
    const int glyphs[] = {1, 2, 26, 31, 127, 128, 176, 219, 255};
    GotoXY(1, 1);
    for (int g : glyphs) PutCh(g);
    for (size_t i = 0; i < sizeof glyphs / sizeof *glyphs; ++i)
        EXPECT_EQ(ScreenChar((int)i + 1, 1), glyphs[i]) << i;
}

TEST_F(ConsoleTest, ColourNibbles) {
    struct Case { int attr; void (*op)(int); int arg; int want; };
    const Case cases[] = {
        {0x07, TextColor, 15, 0x0F},
        {0x47, TextColor, 1, 0x41},
        {0x07, TextBackground, 4, 0x47},
        {0x1F, TextBackground, 0, 0x0F},
        {0x1F, TextBackground, 12, 0x4F},   // backgrounds are 0..7
        {0x8F, TextBackground, 1, 0x9F},    // the blink bit stays
        {0x00, TextAttr, 0x1F, 0x1F},
    };
    for (const Case& c : cases) {
        TextAttr(c.attr);
        c.op(c.arg);
        EXPECT_EQ(GetTextAttr(), c.want) << std::hex << c.attr << " " << c.arg;
    }
}

TEST_F(ConsoleTest, ClrEolBlanksToColumn80InCurrentColours) {
    GotoXY(1, 25);
    CPuts(std::string(79, 'k').c_str());
    TextColor(15);
    TextBackground(1);
    GotoXY(70, 25);
    ClrEol();
    EXPECT_EQ(Cols(25, 69, 80), "k           ");
    EXPECT_EQ(headless::Attr(69, 25), 0x07);
    for (int col = 70; col <= 80; ++col) EXPECT_EQ(headless::Attr(col, 25), 0x1F) << col;
    EXPECT_EQ(WhereX(), 70);
    EXPECT_EQ(WhereY(), 25);
    EXPECT_EQ(Cols(24, 1, 80), std::string(80, ' '));   // no scroll
}

TEST_F(ConsoleTest, ClrScrFillsInCurrentColoursAndHomesCursor) {
    CPuts("text");
    TextBackground(1);
    GotoXY(40, 12);
    ClrScr();
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
    for (int row = 1; row <= 25; ++row) {
        EXPECT_EQ(headless::Row(row), std::string(80, ' '));
        EXPECT_EQ(headless::Attr(80, row), 0x17);
    }
}

TEST_F(ConsoleTest, GotoOutsideTheScreenIsIgnored) {
    const int bad[][2] = {{0, 5}, {81, 5}, {5, 0}, {5, 26}, {-1, -1}};
    for (const auto& b : bad) {
        GotoXY(7, 9);
        GotoXY(b[0], b[1]);
        EXPECT_EQ(WhereX(), 7);
        EXPECT_EQ(WhereY(), 9);
    }
    GotoXY(80, 25);
    EXPECT_EQ(WhereX(), 80);
    EXPECT_EQ(WhereY(), 25);
}

TEST_F(ConsoleTest, WholeScreenRoundTrip) {
    for (int row = 1; row <= 25; ++row) {
        TextAttr(row * 9 & 0x7F);
        GotoXY(row, row);
        CPrintf("row %d", row);
    }
    static unsigned char saved[4000], again[4000];
    ASSERT_EQ(GetText(1, 1, 80, 25, saved), 1);
    TextAttr(0x07);
    ClrScr();
    ASSERT_EQ(PutText(1, 1, 80, 25, saved), 1);
    ASSERT_EQ(GetText(1, 1, 80, 25, again), 1);
    EXPECT_EQ(std::memcmp(saved, again, sizeof saved), 0);
    EXPECT_EQ(Cols(13, 13, 18), "row 13");
    EXPECT_EQ(headless::Attr(13, 13), 13 * 9 & 0x7F);
}

// Rectangles are row by row, two bytes a cell, and can move a block.
TEST_F(ConsoleTest, RectangleLayoutAndMove) {
    GotoXY(2, 3);
    TextAttr(0x1E);
    CPuts("abc");
    GotoXY(2, 4);
    TextAttr(0x4F);
    CPuts("def");
    unsigned char buf[12];
    ASSERT_EQ(GetText(2, 3, 3, 4, buf), 1);
    const unsigned char want[] = {'a', 0x1E, 'b', 0x1E, 'd', 0x4F, 'e', 0x4F};
    EXPECT_EQ(std::memcmp(buf, want, sizeof want), 0);
    ASSERT_EQ(PutText(10, 20, 11, 21, buf), 1);
    EXPECT_EQ(Cols(20, 9, 12), " ab ");
    EXPECT_EQ(Cols(21, 9, 12), " de ");
    EXPECT_EQ(headless::Attr(11, 21), 0x4F);
}

TEST_F(ConsoleTest, RectanglesOutsideTheScreenAreRefused) {
    const int bad[][4] = {{0, 1, 80, 25}, {1, 0, 80, 25}, {1, 1, 81, 25},
                          {1, 1, 80, 26}, {5, 1, 4, 1}, {1, 5, 1, 4}};
    unsigned char buf[4002];
    for (const auto& r : bad) {
        std::memset(buf, 0xAA, sizeof buf);
        EXPECT_EQ(GetText(r[0], r[1], r[2], r[3], buf), 0);
        EXPECT_EQ(buf[0], 0xAA);
        EXPECT_EQ(PutText(r[0], r[1], r[2], r[3], buf), 0);
    }
    EXPECT_EQ(headless::Row(1), std::string(80, ' '));
}

TEST_F(ConsoleTest, CPrintfFormatsAtCursorAndCounts) {
    GotoXY(3, 2);
    EXPECT_EQ(CPrintf("%s=%03d", "n", 7), 5);
    EXPECT_EQ(Cols(2, 3, 7), "n=007");
    std::string longText(300, 'z');   // longer than any fixed buffer would be
    GotoXY(1, 5);
    EXPECT_EQ(CPrintf("%s", longText.c_str()), 300);
    EXPECT_EQ(Cols(8, 1, 61), std::string(60, 'z') + " ");
}

TEST_F(ConsoleTest, TextModeResetsColoursCursorAndScreen) {
    TextAttr(0x4F);
    CPuts("old");
    SetCursorType(CURSOR_HIDDEN);
    TextMode(3);
    EXPECT_EQ(GetTextAttr(), 0x07);
    EXPECT_EQ(GetCursorType(), CURSOR_NORMAL);
    EXPECT_EQ(headless::Row(1), std::string(80, ' '));
    EXPECT_EQ(headless::Attr(1, 1), 0x07);
    SetCursorType(CURSOR_HIDDEN);
    EXPECT_EQ(GetCursorType(), CURSOR_HIDDEN);
}

}  // namespace
