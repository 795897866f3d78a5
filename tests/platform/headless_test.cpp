// The headless backend and what rides on it: the key script, the fake
// clock, standard output before and while the screen is in use, the bell,
// delays and the exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/speaker.h"

namespace {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Start(); }
    void TearDown() override { headless::Stop(); }
};

TEST_F(HeadlessTest, StarvedWaitsThrowInsteadOfHanging) {
    struct Case { const char* name; void (*wait)(); };
    const Case cases[] = {
        {"BiosKey", [] { BiosKey(); }},
        {"KeyWait loop", [] { while (!KeyWait(100)) {} }},
        {"Delay loop", [] { while (!KbHit()) Delay(25); }},
        {"KbHit spin", [] { while (!KbHit()) {} }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Start();
        headless::SetStarveLimit(10);
        headless::Keys("k");
        EXPECT_EQ(BiosKey(), AsciiKeyCode('k'));
        long start = CalendarNow();
        EXPECT_THROW(c.wait(), headless::KeysExhausted);
        long waited = CalendarNow() - start;
        if (std::string(c.name) == "KbHit spin") EXPECT_EQ(waited, 0);
        else EXPECT_EQ(waited, 10);
    }
}

TEST_F(HeadlessTest, IdleCountsFromWhenThePreviousKeyWasTaken) {
    long start = CalendarNow();
    headless::Keys("a");
    headless::Idle(3);
    headless::Keys("b");
    headless::Idle(61);
    headless::Key(KEY_ESCAPE);
    EXPECT_EQ(headless::Pending(), 5u);
    EXPECT_EQ(BiosKey(), AsciiKeyCode('a'));
    EXPECT_EQ(CalendarNow(), start);
    EXPECT_EQ(BiosKey(), AsciiKeyCode('b'));
    EXPECT_EQ(CalendarNow(), start + 3);
    Delay(10000);   // the idle time runs during a pause too
    EXPECT_EQ(KbHit(), 0);
    EXPECT_EQ(BiosKey(), KEY_ESCAPE);
    EXPECT_EQ(CalendarNow(), start + 64);
    EXPECT_EQ(headless::Pending(), 0u);
}

// An action sees the screen after every key ahead of it has been handled.
TEST_F(HeadlessTest, ActionRunsWhenTheProgramAsksForTheNextKey) {
    std::vector<std::string> seen;
    headless::Keys("ab");
    headless::Action([&] { seen.push_back(headless::Row(1).substr(0, 3)); });
    headless::Keys("c\n");
    GotoXY(1, 1);
    for (int key; (key = BiosKey()) != KEY_ENTER;) PutCh(key & 0xFF);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "ab ");
    EXPECT_EQ(headless::Row(1).substr(0, 4), "abc ");
}

TEST_F(HeadlessTest, KeysWithoutAKeyboardKeyArriveAsAltKeypadCodes) {
    headless::Keys("\x82\t");
    EXPECT_EQ(BiosKey(), 0x0082);
    EXPECT_EQ(BiosKey(), KEY_TAB);
}

TEST_F(HeadlessTest, DelayAdvancesTheFakeClockAndIsCounted) {
    long long start = MillisNow();
    Delay(2500);
    Delay(200);
    EXPECT_EQ(MillisNow() - start, 2700);
    EXPECT_EQ(headless::DelayedMs(), 2700);
}

TEST_F(HeadlessTest, ToneAndBellAreCountedAsBeeps) {
    Sound(750);
    Delay(200);
    NoSound();
    EXPECT_EQ(headless::Beeps(), 1);
    PutCh('\a');
    EXPECT_EQ(headless::Beeps(), 2);
    EXPECT_EQ(headless::Row(1), std::string(80, ' '));
}

// A screen that beeps at each key it refuses, as a full field does.
void RefuseKeysUntilEscape(int* refused) {
    while (BiosKey() != KEY_ESCAPE) {
        ++*refused;
        Sound(750);
        Delay(200);
        NoSound();
    }
}

// A paste of 400 characters, then Escape: each beep ends at once on the key
// behind it, and the burst rings one bell.
TEST_F(HeadlessTest, ABurstOfBeepsHoldsUpNoKeyAndRingsOnce) {
    headless::Keys(std::string(400, 'x').c_str());
    headless::Key(KEY_ESCAPE);
    long long start = MillisNow();
    int refused = 0;
    RefuseKeysUntilEscape(&refused);
    EXPECT_EQ(refused, 400);
    EXPECT_EQ(headless::Pending(), 0u);
    EXPECT_EQ(MillisNow(), start);
    EXPECT_EQ(headless::Beeps(), 1);
}

// With no key behind it a beep lasts its 200 ms, and the next one, a
// second later, rings again; a key due during a beep ends it.
TEST_F(HeadlessTest, ABeepWithNoKeyBehindItLastsItsTimeAndRingsEachTime) {
    headless::Keys("x");
    headless::Idle(1);
    headless::Keys("y");
    headless::Idle(1);
    headless::Key(KEY_ESCAPE);
    long long start = MillisNow();
    int refused = 0;
    RefuseKeysUntilEscape(&refused);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(headless::Beeps(), 2);
    EXPECT_EQ(MillisNow() - start, 2000) << "each key came when it was due, not a beep later";
    EXPECT_EQ(headless::DelayedMs(), 400);

    // A tone's wait longer than the pause before the next key ends with it.
    headless::Idle(1);
    headless::Key(KEY_ENTER);
    start = MillisNow();
    Sound(750);
    Delay(5000);
    NoSound();
    EXPECT_EQ(MillisNow() - start, 1000);
    EXPECT_EQ(KbHit(), 1);
    EXPECT_EQ(BiosKey(), KEY_ENTER);
}

TEST_F(HeadlessTest, FakeClockGivesLocalTime) {
    const char* oldTz = std::getenv("TZ");
    std::string saved = oldTz ? oldTz : "";
    setenv("TZ", "UTC", 1);
    tzset();
    headless::Start(1767225600 + 13 * 3600 + 4 * 60 + 5);
    ClockTime t = LocalTimeNow();
    EXPECT_EQ(t.hour, 13);
    EXPECT_EQ(t.minute, 4);
    EXPECT_EQ(t.second, 5);
    AdvanceClockMs(56000);
    t = LocalTimeNow();
    EXPECT_EQ(t.minute, 5);
    EXPECT_EQ(t.second, 1);
    if (oldTz) setenv("TZ", saved.c_str(), 1);
    else unsetenv("TZ");
    tzset();
}

TEST_F(HeadlessTest, StopReturnsToTheRealClock) {
    EXPECT_TRUE(ClockIsFake());
    EXPECT_EQ(CalendarNow(), 1767225600);
    headless::Stop();
    EXPECT_FALSE(headless::Active());
    EXPECT_FALSE(ClockIsFake());
    EXPECT_NEAR((double)CalendarNow(), (double)std::time(nullptr), 5.0);
}

TEST_F(HeadlessTest, StdoutIsCapturedUntilTheConsoleIsInUse) {
    EXPECT_EQ(StdPrintf("Cannot open %s\n", "C:\\MENU\\X.DAT"), 26);
    EXPECT_EQ(headless::Stdout(), "Cannot open C:\\MENU\\X.DAT\n");
    EXPECT_STREQ(ScreenStdoutLog(), "");
    EXPECT_EQ(headless::Row(1), std::string(80, ' '));
    headless::ClearStdout();
    EXPECT_EQ(headless::Stdout(), "");
}

// Standard output on the screen goes where the cursor is and keeps the
// colours of the cells it writes, as the BIOS teletype does.
TEST_F(HeadlessTest, StdoutLandsAtTheCursorOnceTheConsoleIsInUse) {
    TextBackground(1);
    ClrScr();
    TextAttr(0x4F);
    GotoXY(2, 13);
    StdPrintf(" Removed %s\n", "A.TXT");
    EXPECT_EQ(headless::Row(13).substr(0, 16), "  Removed A.TXT ");
    EXPECT_EQ(headless::Attr(3, 13), 0x17);
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 14);
    EXPECT_EQ(headless::Stdout(), "");
    EXPECT_STREQ(ScreenStdoutLog(), " Removed A.TXT\n");
    ClrScr();   // the text is gone from the screen, so from the log too
    EXPECT_STREQ(ScreenStdoutLog(), "");
}

TEST_F(HeadlessTest, StdoutScrollsAtTheBottomLikeTheConsole) {
    GotoXY(1, 1);
    CPuts("top");
    GotoXY(1, 25);
    StdPrintf("last line\nnext");
    EXPECT_EQ(headless::Row(24).substr(0, 10), "last line ");
    EXPECT_EQ(headless::Row(25).substr(0, 5), "next ");
    EXPECT_EQ(headless::Row(1).substr(0, 3), "   ");
}

TEST_F(HeadlessTest, ExitProgramThrowsItsCode) {
    try {
        ExitProgram(1);
        FAIL() << "ExitProgram returned";
    } catch (const ProgramExit& e) {
        EXPECT_EQ(e.code, 1);
    }
}

TEST_F(HeadlessTest, StartResetsTheWholeLayer) {
    TextAttr(0x4F);
    GotoXY(10, 10);
    CPuts("x");
    PushKeyCode(KEY_UP);
    StdPrintf("y");
    Sound(100);
    Delay(5);
    headless::Keys("q");
    headless::Start(1000);
    EXPECT_FALSE(ConsoleInUse());
    EXPECT_EQ(ScreenChar(10, 10), ' ');
    EXPECT_EQ(GetTextAttr(), 0x07);
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(KbHit(), 0);
    EXPECT_EQ(headless::Pending(), 0u);
    EXPECT_EQ(headless::Beeps(), 0);
    EXPECT_EQ(headless::DelayedMs(), 0);
    EXPECT_STREQ(ScreenStdoutLog(), "");
    EXPECT_EQ(CalendarNow(), 1000);
}

}  // namespace
