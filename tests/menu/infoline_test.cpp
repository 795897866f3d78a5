// The info line's text and fields, its scrolling with the two pauses, and
// the panel on rows 2 and 25.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "menu/display/infoline.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "tests/menu/menurun.h"

namespace {

const char kTail[] =
    " . . . . . . TIME: 00:00:00 . . . . . . HARD DRIVE SPACE:            BYTES"
    " . . . . . .     MENU ITEMS LISTED . . . . . ";

class InfoLineTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        SetFlag("Y");
        OldDisk = 25;               // Z: no disk, no free space
        PosInInfo = 0;
        InfoStepDue = 0;
    }
    static void SetFlag(const char* flag) { snprintf(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "%s", flag); }
    static std::string Text() { return std::string(InfoBuffer, (size_t)InfoLen); }
    // Characters L - from to L - to of the text.
    static std::string FromEnd(int from, int to) { return Text().substr((size_t)(InfoLen - from), (size_t)(from - to + 1)); }
    // The window of 80 characters that starts at pos, wrapping round.
    static std::string Window(int pos) {
        std::string text = Text() + Text();
        return text.substr((size_t)pos, 80);
    }
};

TEST_F(InfoLineTest, TextIsMadeOfItsPiecesForBothFlags) {
    struct Case {
        const char* flag;
        const char* sentence;
    } cases[] = {{"Y", "Only the Available"}, {"N", ". All of the known"}, {"n", ". All of the known"}};
    for (const Case& c : cases) {
        SetFlag(c.flag);
        SetupInfoLine();
        std::string expected = std::string(" . . . . . . Harbourne - Release Version 6.30") + kTail +
                               c.sentence + " Programs are listed";
        expected.replace(expected.size() - 90, 1, "0");   // Z: has no free space
        EXPECT_EQ(Text(), expected) << c.flag;
        EXPECT_EQ(InfoLen, 202);
    }
    EXPECT_STREQ(Version, "6.30");
}

TEST_F(InfoLineTest, RebuildKeepsTheScrollPosition) {
    SetupInfoLine();
    PosInInfo = 77;
    InfoStepDue = MillisNow() + 3000;
    SetFlag("N");
    SetupInfoLine();
    EXPECT_EQ(PosInInfo, 77);
    EXPECT_EQ(InfoStepDue, MillisNow() + 3000);
}

TEST_F(InfoLineTest, ClockShowsTheLocalTime) {
    SetupInfoLine();
    for (long long advanceMs : {0LL, 3723000LL, 45296000LL}) {
        AdvanceClockMs(advanceMs);
        InfoLine();
        ClockTime now = LocalTimeNow();
        char expected[16];
        snprintf(expected, sizeof expected, "%02d:%02d:%02d", now.hour, now.minute, now.second);
        EXPECT_EQ(FromEnd(138, 131), expected);
        EXPECT_EQ(FromEnd(144, 139), "TIME: ");
        EXPECT_EQ(FromEnd(130, 128), " . ");
    }
}

TEST_F(InfoLineTest, ItemCountIsRightAlignedWithNoDigitLeftBehind) {
    SetupInfoLine();
    // Five digits take the point before the four places, and give it back.
    struct Case {
        short count;
        const char* shown;      // L - 72 to L - 68
    } cases[] = {{7, ".   7"},     {10, ".  10"},     {9, ".   9"},    {1000, ".1000"}, {999, ". 999"},
                 {10000, "10000"}, {32000, "32000"}, {9999, ".9999"}, {0, ".   0"}};
    for (const Case& c : cases) {
        NumOfItems = c.count;
        InfoLine();
        EXPECT_EQ(FromEnd(72, 68), c.shown) << c.count;
        EXPECT_EQ(FromEnd(74, 73), ". ");
        EXPECT_EQ(FromEnd(67, 49), " MENU ITEMS LISTED ");
    }
}

// The digits that end at L - 90, as a number; -1 when the field is blank.
long long FreeSpaceShown(const std::string& text) {
    size_t end = text.size() - 90;
    size_t start = end + 1;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9') start--;
    if (start == end + 1) return -1;
    EXPECT_EQ(text.substr(end + 1, 6), " BYTES");
    EXPECT_EQ(text.substr(text.size() - 106, 6), "SPACE:");
    return std::atoll(text.substr(start, end + 1 - start).c_str());
}

TEST_F(InfoLineTest, FreeSpaceIsTheWholeFigureOfTheStartDrive) {
    OldDisk = 25;
    SetupInfoLine();
    EXPECT_EQ(FreeSpaceShown(Text()), 0);

    // The figure of the start drive C:, not of D: or of a drive with no disk,
    // and not cut to 32 bits.  The host's free space moves while the test
    // runs, so the figure is compared with readings taken around it.
    OldDisk = 2;
    unsigned long long before = DiskFreeBytes(2);
    SetupInfoLine();
    unsigned long long after = DiskFreeBytes(2);
    const unsigned long long most = 99999999999ULL;
    unsigned long long low = std::min(std::min(before, after), most);
    unsigned long long high = std::min(std::max(before, after), most);
    const unsigned long long slack = 512ULL << 20;
    long long shown = FreeSpaceShown(Text());
    ASSERT_GT(before, 0u);
    EXPECT_GE((unsigned long long)shown + slack, low);
    EXPECT_LE((unsigned long long)shown, high + slack);
    if (before > 0xFFFFFFFFULL) {
        EXPECT_GT((unsigned long long)shown, 0xFFFFFFFFULL);
    }
    EXPECT_LE((unsigned long long)shown, most);
}

TEST_F(InfoLineTest, RowOneShowsTheWindowInWhiteOnBlue) {
    SetupInfoLine();
    for (int pos : {0, 5, 201 - 79, 202 - 10, 201}) {
        PosInInfo = (short)pos;
        InfoStepDue = 0;
        TextAttr(0x2E);
        InfoLine();
        EXPECT_EQ(headless::Row(1), Window(pos)) << pos;
        for (int col = 1; col <= 80; col++) ASSERT_EQ(headless::Attr(col, 1), 0x1F) << col;
        EXPECT_EQ(GetTextAttr(), 0x07);
    }
}

// Paced by the clock: the line is drawn every 5 ms here, yet it moves one
// character every 125 ms and stands 6 s at each pause.
TEST_F(InfoLineTest, ScrollsEvery125MsAndPausesTwice) {
    SetupInfoLine();
    const int L = InfoLen;
    // Draws every 5 ms of the clock until PosInInfo is `target`; the time it took.
    auto msUntil = [](int target) {
        long long start = MillisNow();
        for (int i = 0; PosInInfo != target && i < 1000000; i++) {
            AdvanceClockMs(5);
            InfoLine();
        }
        return MillisNow() - start;
    };
    InfoLine();
    EXPECT_EQ(msUntil(L - 153), (L - 153) * 125);
    InfoLine();
    // Window of the first pause: the clock and the free space whole.
    EXPECT_EQ(headless::Row(1).substr(0, 15), " . . . . TIME: ");
    EXPECT_NE(headless::Row(1).find("HARD DRIVE SPACE:"), std::string::npos);
    EXPECT_EQ(msUntil(L - 152), 6000);

    EXPECT_EQ(msUntil(L - 75), 77 * 125);
    InfoLine();
    EXPECT_EQ(headless::Row(1), Window(L - 75));
    EXPECT_EQ(headless::Row(1).substr(75), " . . ");    // the first five characters of the text
    EXPECT_EQ(msUntil(L - 74), 6000);

    EXPECT_EQ(msUntil(0), 74 * 125);                       // on through the end to the start
    EXPECT_EQ(msUntil(1), 125);
}

// However often it is drawn (a held key draws it at the key-repeat rate),
// the line only moves when its time has come; after a long time away it
// takes one step, it does not catch up.
TEST_F(InfoLineTest, DrawingMoreOftenDoesNotMoveItFaster) {
    SetupInfoLine();
    InfoLine();
    for (int i = 0; i < 1000; i++) InfoLine();
    EXPECT_EQ(PosInInfo, 0);
    AdvanceClockMs(125);
    for (int i = 0; i < 1000; i++) InfoLine();
    EXPECT_EQ(PosInInfo, 1);
    AdvanceClockMs(60000);
    InfoLine();
    InfoLine();
    EXPECT_EQ(PosInInfo, 2);
}

// The next time the line looks different: its step, or sooner the clock's
// next second while the clock is in the window (during the first pause).
TEST_F(InfoLineTest, DueAtTheNextStepOrTheClocksNextSecond) {
    SetupInfoLine();
    const int L = InfoLen;
    AdvanceClockMs(300);                 // 300 ms into a second
    const int clock = L - 138;           // the clock's first character
    const struct { int pos; bool clockShown; } cases[] = {
        {L - 153, true}, {clock - 79, true}, {clock - 80, false}, {clock + 7, true}, {clock + 8, false},
    };
    for (const auto& c : cases) {
        PosInInfo = (short)c.pos;
        InfoStepDue = MillisNow() + 5000;
        EXPECT_EQ(InfoLineDue(), MillisNow() + (c.clockShown ? 700 : 5000)) << c.pos;
    }
}

TEST_F(InfoLineTest, PanelShowsTheLevelAndTheKeyHelp) {
    struct Case {
        short depth;
        std::string path, heading;
    } cases[] = {
        {0, "", "Main Menu:"},
        {2, "GAMES,FLIGHT SIMS", "Sub-Menu: GAMES,FLIGHT SIMS"},
        {1, std::string(81, 'P'), "Sub-Menu: " + std::string(70, 'P')},   // cut to the row
    };
    for (const Case& c : cases) {
        for (int row = 1; row <= 24; row++) {
            GotoXY(1, row);
            CPuts(std::string(80, '#').c_str());
        }
        TextBackground(1);
        SubMenuDepth = c.depth;
        snprintf(CurrentSubMenu, sizeof CurrentSubMenu, "%s", c.path.c_str());
        DisplayInformation();
        EXPECT_EQ(headless::Row(1), std::string(80, ' '));
        EXPECT_EQ(headless::Row(2), c.heading + std::string(80 - c.heading.size(), ' '));
        EXPECT_EQ(headless::Attr(1, 2), 0x0F);
        EXPECT_EQ(headless::Row(3), std::string(80, ' ')) << c.path;
        EXPECT_EQ(headless::Row(25),
                  "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit ");
        for (int col = 1; col <= 80; col++) ASSERT_EQ(headless::Attr(col, 25), 0x1F) << col;
        EXPECT_EQ(headless::Attr(1, 24), 0x07);
        EXPECT_EQ(GetTextAttr(), 0x07);
    }
}

}  // namespace
