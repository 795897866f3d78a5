// The screen saver: its scroll text, its frames (sway and period), and the
// screen and keyboard as it leaves them.
#include <cstring>
#include <functional>
#include <string>

#include "menu/screentools/saver.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "tests/menu/menurun.h"

namespace {

// Each character followed by two blanks, as the saver writes its message.
std::string Spaced(const std::string& plain) {
    std::string out;
    for (char c : plain) out += std::string(1, c) + "  ";
    return out;
}

const std::string kTitle = Spaced("Harbourne Screen Saver  -  (Musn't burn into that monitor screen!)...");

class SaverTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        length = BuildSaverText(text);
    }
    std::string Text() const { return std::string(text, (size_t)length); }
    // T from index start on for 80 columns, blank outside T.
    std::string Window(int start) const {
        std::string row;
        for (int k = 0; k < 80; k++) {
            int at = start + k;
            row += at >= 0 && at < length ? text[at] : ' ';
        }
        return row;
    }
    // Runs the saver and calls check on the screen after frame `frame`
    // (0 is the first) has been drawn; then a key ends it.  The check is
    // due 10 ms into the wait after that frame: the clock is set so.
    static void AtFrame(int frame, std::function<void()> check) {
        long long leadMs = 25LL * frame + 10;
        long seconds = (long)(leadMs / 1000 + 1);
        headless::Idle(seconds);
        headless::Action(std::move(check));
        headless::Key(KEY_SPACE);
        AdvanceClockMs(seconds * 1000LL - leadMs);
        ScreenSaver();
    }
    // Position and sway of a frame, stepped as the saver steps them.
    void FrameState(int frame, int* pos, int* sway) const {
        unsigned short p = 150;
        int w = 0, d = 1;
        for (int f = 0; f < frame; f++) {
            p = (unsigned short)((unsigned)(p - 149) % (unsigned)(length - 433) + 150);
            w += d;
            if (std::abs(w) > 15) d = -d;
        }
        *pos = p;
        *sway = w;
    }
    void ExpectFrame(int frame) const {
        int pos, sway;
        FrameState(frame, &pos, &sway);
        for (int r = 1; r <= 24; r++)
            EXPECT_EQ(headless::Row(r), Window(pos + sway * (13 - r))) << "frame " << frame << " row " << r;
        EXPECT_EQ(headless::Row(25), std::string(80, ' ')) << "frame " << frame;
    }
    char text[SAVER_TEXT_BUF];
    int length = 0;
};

TEST_F(SaverTest, TextStartsWithDotsAndTheTitleAndEndsWithTheHint) {
    std::string t = Text();
    ASSERT_GT(length, 433);
    ASSERT_LT(length, SAVER_TEXT_BUF);
    EXPECT_EQ(t.substr(0, 150), Spaced(std::string(50, '.')));
    EXPECT_EQ(t.substr(150, kTitle.size()), kTitle);
    EXPECT_EQ(t.substr(357, 141), Spaced("Press a key to return to the Menu program......"));
    EXPECT_EQ(t.substr(t.size() - 63), Spaced("Press a key to return"));
    EXPECT_EQ(t.substr(t.size() - 63 - 207, 207), kTitle);
    EXPECT_EQ(t.substr(t.size() - 270 - 282, 282), Spaced(std::string(94, '.')));
    // The one piece without blanks after its last character.
    EXPECT_EQ(t.substr(t.size() - 552 - 142, 142), Spaced("Come on then! Get on with it!.....DO SOMETHING!!").substr(0, 142));
    // The credits name the team, letter-spaced like the rest.
    EXPECT_NE(t.find(Spaced("the Harbourne team")), std::string::npos);
    size_t credits = t.find(Spaced("....If this message")) - 498;
    EXPECT_GT(credits, 900u);
    EXPECT_LT(credits, 1010u);
}

TEST_F(SaverTest, FirstFrameShows24IdenticalRowsBeginningWithTheTitle) {
    // Grey text on the background the caller left (blue here).
    TextAttr(0x1E);
    AtFrame(0, [&] {
        for (int r = 1; r <= 24; r++) {
            EXPECT_EQ(headless::Row(r), Window(150)) << r;
            EXPECT_EQ(headless::Attr(40, r), 0x17) << r;
        }
        EXPECT_EQ(headless::Row(13).substr(0, 30), kTitle.substr(0, 30));
        EXPECT_EQ(headless::Row(25), std::string(80, ' '));
    });
}

TEST_F(SaverTest, RowsSwayIntoASlantAndBack) {
    // 5: leaning one way; 16: the widest lean, row 24 reaching 10 places
    // before the text (blank there); 40: leaning the other way; 64: upright.
    for (int frame : {1, 5, 16, 17, 40, 48, 64}) {
        headless::Start();
        AtFrame(frame, [&] { ExpectFrame(frame); });
    }
    int pos, sway;
    FrameState(16, &pos, &sway);
    EXPECT_EQ(sway, 16);
    EXPECT_EQ(pos + sway * (13 - 24), -10);
    FrameState(64, &pos, &sway);
    EXPECT_EQ(sway, 0);
}

TEST_F(SaverTest, TitleIsBackAtTheLeftEdgeAfterTheScrollPeriod) {
    int period = length - 433;
    int pos, sway;
    FrameState(period - 1, &pos, &sway);
    EXPECT_EQ(pos, length - 284);           // the last position before the wrap
    FrameState(period, &pos, &sway);
    EXPECT_EQ(pos, 150);
    AtFrame(period, [&] {
        ExpectFrame(period);
        EXPECT_EQ(headless::Row(13), Window(150));
    });
}

TEST_F(SaverTest, ScreenComesBackCellForCellAndTheKeysAreSwallowed) {
    for (int row = 1; row <= 25; row++)
        for (int col = 1; col <= 80; col++) {
            if (row == 25 && col == 80) break;      // writing there would scroll
            GotoXY(col, row);
            TextAttr((row * 7 + col * 3) & 0xFF);
            PutCh('!' + (row * 80 + col) % 90);
        }
    unsigned char before[4000];
    GetText(1, 1, 80, 25, before);
    TextAttr(0x1E);
    GotoXY(17, 9);

    headless::Idle(2);
    headless::Key(KEY_ENTER);                       // ends the saver
    headless::Key(KEY_ESCAPE);                      // typed before it drained the keys
    ScreenSaver();

    unsigned char after[4000];
    GetText(1, 1, 80, 25, after);
    EXPECT_EQ(memcmp(before, after, sizeof before), 0);
    EXPECT_EQ(GetTextAttr(), 0x1E);
    EXPECT_EQ(WhereX(), 1);
    EXPECT_EQ(WhereY(), 1);
    EXPECT_EQ(KbHit(), 0);
    EXPECT_EQ(headless::Pending(), 0u);
}

TEST_F(SaverTest, KeyWaitingAtTheStartEndsItAtOnce) {
    GotoXY(1, 5);
    CPuts("menu row");
    long long delayed = headless::DelayedMs();
    headless::Key(AsciiKeyCode('x'));
    ScreenSaver();
    EXPECT_EQ(headless::DelayedMs(), delayed);      // no frame was waited for
    EXPECT_EQ(headless::Row(5).substr(0, 8), "menu row");
    EXPECT_EQ(KbHit(), 0);
}

}  // namespace
