// Key codes and the reads over the type-ahead queue.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/headless.h"
#include "platform/keyboard.h"

namespace {

class KeyboardTest : public ::testing::Test {
protected:
    void SetUp() override { headless::Start(); }
    void TearDown() override { headless::Stop(); }
};

TEST(AsciiKeyCodeTest, UsKeyboardScanCodes) {
    struct Case { unsigned char ch; int code; };
    const Case cases[] = {
        {'a', 0x1E61}, {'A', 0x1E41}, {'q', 0x1071}, {'z', 0x2C7A}, {'M', 0x324D},
        {'1', 0x0231}, {'!', 0x0221}, {'0', 0x0B30}, {')', 0x0B29}, {'-', 0x0C2D},
        {'_', 0x0C5F}, {'=', 0x0D3D}, {'+', 0x0D2B}, {'[', 0x1A5B}, {'}', 0x1B7D},
        {';', 0x273B}, {':', 0x273A}, {'\'', 0x2827}, {'"', 0x2822}, {'`', 0x2960},
        {'~', 0x297E}, {'\\', 0x2B5C}, {'|', 0x2B7C}, {',', 0x332C}, {'<', 0x333C},
        {'.', 0x342E}, {'>', 0x343E}, {'/', 0x352F}, {'?', 0x353F}, {' ', 0x3920},
        {'\r', KEY_ENTER}, {27, KEY_ESCAPE}, {'\b', KEY_BACKSPACE}, {'\t', KEY_TAB},
        {1, 0x1E01}, {26, 0x2C1A},                       // Ctrl-A, Ctrl-Z
        {0, 0}, {128, 0}, {200, 0}, {255, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AsciiKeyCode(c.ch), c.code) << "char " << (int)c.ch;
}

TEST(AsciiKeyCodeTest, EveryPrintableCharacterHasAKeyCarryingIt) {
    for (int ch = 32; ch < 127; ++ch) {
        int code = AsciiKeyCode((unsigned char)ch);
        EXPECT_EQ(code & 0xFF, ch);
        EXPECT_NE(code >> 8, 0) << (char)ch;
    }
}

TEST_F(KeyboardTest, TypedKeysComeOutInOrder) {
    PushKeyCode(KEY_DOWN);
    PushKeyCode(AsciiKeyCode('x'));
    PushKeyCode(KEY_ENTER);
    EXPECT_EQ(KbHit(), 1);
    EXPECT_EQ(BiosKey(), KEY_DOWN);
    EXPECT_EQ(BiosKey(), 0x2D78);
    EXPECT_EQ(BiosKey(), KEY_ENTER);
    EXPECT_EQ(KbHit(), 0);
}

// Keys typed into a full buffer are lost; the ones before them and the
// ones typed once there is room again are kept, in order.
TEST_F(KeyboardTest, AFullTypeAheadBufferDropsFurtherKeys) {
    int accepted = 0;
    for (int i = 0; i < 200; i++) accepted += PushKeyCode(0x1E00 + i) ? 1 : 0;
    EXPECT_EQ(accepted, 128);
    EXPECT_EQ(BiosKey(), 0x1E00);
    EXPECT_TRUE(PushKeyCode(KEY_ENTER));
    EXPECT_FALSE(PushKeyCode(KEY_ESCAPE));
    for (int i = 1; i < 128; i++) ASSERT_EQ(BiosKey(), 0x1E00 + i);
    EXPECT_EQ(BiosKey(), KEY_ENTER);
    EXPECT_EQ(KbHit(), 0);
}

TEST_F(KeyboardTest, GetChGivesZeroThenScanCodeForExtendedKeys) {
    headless::Key(KEY_F1);
    headless::Key(KEY_ALT_X);
    headless::Keys("y");
    EXPECT_EQ(GetCh(), 0);
    EXPECT_EQ(KbHit(), 1);   // the scan code is still waiting
    EXPECT_EQ(GetCh(), 0x3B);
    EXPECT_EQ(GetCh(), 0);
    EXPECT_EQ(GetCh(), 0x2D);
    EXPECT_EQ(GetCh(), 'y');
    EXPECT_EQ(KbHit(), 0);
}

TEST_F(KeyboardTest, KeyIsWaitingOnlyOnceDue) {
    headless::Idle(5);
    headless::Keys("a");
    EXPECT_EQ(KbHit(), 0);
    AdvanceClockMs(4999);
    EXPECT_EQ(KbHit(), 0);
    AdvanceClockMs(1);
    EXPECT_EQ(KbHit(), 1);
    EXPECT_EQ(BiosKey(), AsciiKeyCode('a'));
}

TEST_F(KeyboardTest, KeyWaitSleepsUntilTheKeyOrTheTimeout) {
    long start = CalendarNow();
    headless::Idle(2);
    headless::Keys("b");
    EXPECT_EQ(KeyWait(500), 0);
    EXPECT_EQ(MillisNow() - start * 1000LL, 500);
    EXPECT_EQ(KeyWait(60000), 1);
    EXPECT_EQ(CalendarNow() - start, 2);   // woke when the key came, not after a minute
    EXPECT_EQ(KeyWait(60000), 1);      // still waiting until read
    EXPECT_EQ(GetCh(), 'b');
}

// A drain loop empties what is already typed, not what comes later.
TEST_F(KeyboardTest, DrainingTakesOnlyKeysAlreadyTyped) {
    headless::Keys("abc");
    headless::Idle(1);
    headless::Keys("d");
    int drained = 0;
    while (KbHit()) {
        BiosKey();
        ++drained;
    }
    EXPECT_EQ(drained, 3);
    EXPECT_EQ(BiosKey(), AsciiKeyCode('d'));
}

// A mouse event queues among the keys and comes out as KEY_MOUSE, in its
// place; LastMouse says what the last one read was, whatever its corner
// of the screen or button.
TEST_F(KeyboardTest, MouseEventsComeOutAsKeyMouseInOrder) {
    const MouseEvent events[] = {
        {MOUSE_PRESS, MOUSE_LEFT, 1, 1}, {MOUSE_DOUBLE, MOUSE_RIGHT, 80, 25},
        {MOUSE_WHEEL_UP, MOUSE_LEFT, 40, 3}, {MOUSE_WHEEL_DOWN, MOUSE_LEFT, 2, 24},
        {MOUSE_PRESS, MOUSE_MIDDLE, 79, 2},
    };
    for (const MouseEvent& e : events) {
        ASSERT_TRUE(PushKeyCode(MouseKeyCode(e)));
        PushKeyCode(KEY_DOWN);
    }
    for (const MouseEvent& e : events) {
        EXPECT_EQ(BiosKey(), KEY_MOUSE);
        MouseEvent got = LastMouse();
        EXPECT_EQ(got.action, e.action);
        EXPECT_EQ(got.button, e.button);
        EXPECT_EQ(got.col, e.col);
        EXPECT_EQ(got.row, e.row);
        EXPECT_EQ(BiosKey(), KEY_DOWN);
        EXPECT_EQ(LastMouse().col, e.col) << "a key leaves the last mouse event as it was";
    }
    // The one-character read: character 0, then the scan code no key has.
    PushKeyCode(MouseKeyCode({MOUSE_PRESS, MOUSE_LEFT, 5, 6}));
    EXPECT_EQ(GetCh(), 0);
    EXPECT_EQ(GetCh(), KEY_MOUSE >> 8);
    EXPECT_EQ(LastMouse().row, 6);
    EXPECT_EQ(MouseKeyCode({MOUSE_NONE, MOUSE_LEFT, 5, 6}), 0) << "no event";
}

TEST_F(KeyboardTest, ClearKeyQueueDropsAHalfReadExtendedKey) {
    PushKeyCode(KEY_UP);
    EXPECT_EQ(GetCh(), 0);
    ClearKeyQueue();
    EXPECT_EQ(KbHit(), 0);
}

}  // namespace
