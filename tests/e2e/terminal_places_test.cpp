// The terminal backend on the terminals people have, with the keytest
// program: one of 24 rows, wider and taller ones, a slow link, the mouse,
// Ctrl-Z, and terminals that cannot show a screen at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

class TerminalPlaces : public ::testing::Test {
protected:
    void Start(int cols, int rows, const std::vector<std::string>& env = {}) {
        std::vector<std::string> all = {"HARBOURNE_DRIVES=" + drives_.DriveTable()};
        all.insert(all.end(), env.begin(), env.end());
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{BuiltProgram("keytest")}, all,
                                          drives_.Host('C'), cols, rows);
        keys_ = 0;
    }
    // keytest shows each key on its row 6: `top` rows down on the terminal.
    bool KeyShown(const std::string& bytes, int top = 0) {
        term_->Type(bytes);
        return term_->WaitForRow(6 + top, "#" + std::to_string(++keys_) + " ");
    }

    TempDrives drives_{"C"};
    std::unique_ptr<PtyTerm> term_;
    int keys_ = 0;
};

// keytest fills rows 12 to 25 with a letter each, A to N.
std::string Letters(char letter, int cols = 80) { return std::string(cols, letter); }

// 24 rows: the screen without its spare row, 25 unless the program names
// another; the rows below it move up.
TEST_F(TerminalPlaces, OnTwentyFourRowsTheSpareRowIsLeftOut) {
    const struct {
        int cols;
        bool spareTwo;          // the program named its blank row 2
        int termRow;
        std::string shown;      // from the screen's first column
    } cases[] = {
        {80, false, 1, "\u2554\u2550 KEYTEST"}, {80, false, 23, Letters('L')}, {80, false, 24, Letters('M')},
        {80, true, 2, "\u2588\u2588\u2588"}, {80, true, 3, "WHITE ON RED"}, {80, true, 23, Letters('M')},
        {80, true, 24, Letters('N', 79)},
        {100, true, 24, Letters('N', 79)}, {100, false, 24, Letters('M')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + " columns, row " + std::to_string(c.termRow) + (c.spareTwo ? ", spare row 2" : ""));
        Start(c.cols, 24);
        ASSERT_TRUE(term_->WaitFor("READY")) << term_->Screen();
        int left = (c.cols - 80) / 2;
        if (c.spareTwo) {
            ASSERT_TRUE(KeyShown("s", -1)) << term_->Screen();
        }
        ASSERT_TRUE(term_->WaitUntil([&] { return term_->Row(c.termRow).substr(left).rfind(c.shown, 0) == 0; }, 5))
            << term_->Screen();
        term_->Type("q");
        EXPECT_EQ(term_->Wait(), 0);
    }
}

// Wider and taller: the screen in the middle, nothing drawn beside it,
// whatever the frames (whole-screen changes, rows moving every frame); after
// a resize the screen is drawn at its new place.
TEST_F(TerminalPlaces, ALargerTerminalGetsTheScreenInItsMiddleAndNothingBesideIt) {
    const struct { int cols, rows, left, top; } sizes[] = {{120, 40, 20, 7}, {81, 25, 0, 0}, {100, 24, 10, 0}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(std::to_string(s.cols) + "x" + std::to_string(s.rows));
        Start(s.cols, s.rows);
        int shownRows = s.rows < 25 ? 24 : 25;
        term_->WatchOutside(s.left, s.top, 80, shownRows);
        ASSERT_TRUE(term_->WaitFor("READY")) << term_->Screen();
        EXPECT_EQ(term_->Row(s.top + 4).substr(s.left, 12), "WHITE ON RED");
        EXPECT_EQ(term_->Bg(s.left + 80, s.top + 1), 1) << "the title's blue ends in the screen's last column";
        for (const char* key : {"f", "f", "t"}) ASSERT_TRUE(KeyShown(key, s.top)) << key << "\n" << term_->Screen();
        term_->Type("m");   // moves rows until the next key, then shows itself
        term_->Pump(1.0);
        keys_++;
        ASSERT_TRUE(KeyShown("t", s.top));
        EXPECT_EQ(term_->CellsDrawnOutside(), 0) << term_->FirstDrawnOutside() << "\n" << term_->Screen();

        term_->Resize(110, 30);
        term_->WatchOutside(15, 2, 80, 25);
        ASSERT_TRUE(term_->WaitUntil([&] { return term_->Row(2 + 4).substr(15, 12) == "WHITE ON RED"; }, 5))
            << term_->Screen();
        term_->Pump(0.2);
        ASSERT_TRUE(KeyShown("f", 2));
        EXPECT_EQ(term_->CellsDrawnOutside(), 0) << term_->FirstDrawnOutside() << "\n" << term_->Screen();
        term_->Type("q");
        EXPECT_EQ(term_->Wait(), 0);
    }
}

// Mouse reports, typed as the terminal sends them, reach the program as
// KEY_MOUSE with the screen's own cell, wherever the screen stands.
TEST_F(TerminalPlaces, MouseReportsArriveAsTheScreensCells) {
    const struct {
        const char* what;
        std::string bytes;
        const char* shown;      // keytest's row 7; "" for no event at all
    } reports[] = {
        {"a click", "\x1b[<0;15;9M\x1b[<0;15;9m", "MOUSE 1 0 5,7"},
        {"a second click on the same cell", "\x1b[<0;15;9M\x1b[<0;15;9m", "MOUSE 2 0 5,7"},
        {"a third starts anew", "\x1b[<0;15;9M\x1b[<0;15;9m", "MOUSE 1 0 5,7"},
        {"a click on another cell", "\x1b[<0;16;9M", "MOUSE 1 0 6,7"},
        {"the right button", "\x1b[<2;90;27M", "MOUSE 1 2 80,25"},
        {"the wheel", "\x1b[<65;11;3M", "MOUSE 4 0 1,1"},
        {"the wheel up, with ctrl", "\x1b[<80;11;3M", "MOUSE 3 0 1,1"},
        {"the older form", "\x1b[M ,)", "MOUSE 1 0 2,7"},
        {"left of the screen", "\x1b[<0;10;9M", ""},
        {"below it", "\x1b[<0;15;28M", ""},
        {"a release alone", "\x1b[<0;15;9m", ""},
    };
    Start(100, 30);   // the screen 10 columns and 2 rows in
    ASSERT_TRUE(term_->WaitFor("READY")) << term_->Screen();
    EXPECT_NE(term_->RawOutput().find("\x1b[?1000;1006h"), std::string::npos) << "mouse reports asked for";
    for (const auto& r : reports) {
        SCOPED_TRACE(r.what);
        if (*r.shown) {
            ASSERT_TRUE(KeyShown(r.bytes, 2)) << term_->Screen();
            EXPECT_EQ(term_->Row(8).substr(10, 9), "KEY FF00 ");
            EXPECT_EQ(Trim(term_->Row(9)), r.shown);
        } else {
            // Nothing arrives: the next key is the next one shown.
            term_->Type(r.bytes);
            ASSERT_TRUE(KeyShown("x", 2)) << term_->Screen();
            EXPECT_EQ(term_->Row(8).substr(10, 9), "KEY 2D78 ");
        }
    }
    term_->Type("q");
    ASSERT_EQ(term_->Wait(), 0);
    std::string raw = term_->RawOutput();
    EXPECT_GT(raw.rfind("\x1b[?1000;1006l"), raw.rfind("\x1b[?1000;1006h")) << "mouse reports off at the end";
}

// The suspend key stops the program as SIGTSTP does: the shell gets its
// terminal back (modes, colours, cursor, keypad, mouse) and fg brings the
// program back, its screen drawn whole.
TEST_F(TerminalPlaces, CtrlZStopsAndFgBringsTheScreenBack) {
    term_ = std::make_unique<PtyTerm>(
        std::vector<std::string>{"/bin/sh", "-mc",
                                 "\"$0\"; echo STOPPED; read x; fg >/dev/null; echo \"ENDED $?\"; read x",
                                 BuiltProgram("keytest")},
        std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()}, drives_.Host('C'));
    ASSERT_TRUE(term_->WaitFor("READY")) << term_->Screen();
    term_->Type("\x1a");
    ASSERT_TRUE(term_->WaitFor("STOPPED", 10)) << term_->Screen();
    EXPECT_TRUE(term_->EchoOn());
    EXPECT_TRUE(term_->CanonicalOn());
    EXPECT_TRUE(term_->CursorVisible());
    std::string raw = term_->RawOutput();
    size_t stopped = raw.rfind("STOPPED");
    EXPECT_GT(raw.rfind("\x1b[?1l\x1b>", stopped) + 1, raw.rfind("\x1b[?1h\x1b=", stopped) + 1) << "keypad";
    EXPECT_GT(raw.rfind("\x1b[?1000;1006l", stopped) + 1, raw.rfind("\x1b[?1000;1006h", stopped) + 1) << "mouse";

    term_->Type("\r");
    ASSERT_TRUE(term_->WaitUntil([&] { return term_->Screen().find("STOPPED") == std::string::npos; }, 10))
        << "the whole screen is drawn again\n" << term_->Screen();
    EXPECT_EQ(term_->Row(4).substr(0, 12), "WHITE ON RED");
    EXPECT_FALSE(term_->EchoOn()) << "keys are read raw again";
    term_->Type("q");
    EXPECT_TRUE(term_->WaitFor("ENDED 0")) << term_->Screen();
}

// A terminal that cannot place the cursor or clear the screen gets one line
// saying so, and no control sequence at all.
TEST_F(TerminalPlaces, ATerminalThatCannotPlaceTheCursorIsRefused) {
    std::string terminfo = drives_.Root() + "/terminfo";
    drives_.Write('C', "caps.ti",
                  "nocup|cannot place the cursor,\n\tam, cols#80, lines#25,\n\tbel=^G, clear=\\E[H\\E[2J, cr=\\r,\n"
                  "noclear|cannot clear,\n\tam, cols#80, lines#25,\n\tbel=^G, cup=\\E[%i%p1%d;%p2%dH, cr=\\r,\n");
    bool compiled = std::system(("tic -o '" + terminfo + "' '" + drives_.Path('C', "caps.ti") + "' 2>/dev/null").c_str()) == 0;
    for (const char* term : {"dumb", "nocup", "noclear"}) {
        SCOPED_TRACE(term);
        if (std::string(term) != "dumb" && !compiled) continue;   // tic (ncurses-bin) missing
        Start(80, 25, {std::string("TERM=") + term, "TERMINFO=" + terminfo});
        ASSERT_EQ(term_->Wait(), 1) << term_->Screen();
        EXPECT_EQ(Trim(term_->Row(1)), "This terminal (TERM=" + std::string(term) +
                                           ") cannot place the cursor or clear the screen.");
        EXPECT_EQ(term_->RawOutput().find('\x1b'), std::string::npos) << "no sequence reaches the terminal";
        EXPECT_TRUE(term_->EchoOn()) << "the terminal's modes are untouched";
    }
}

// 960 bytes a second (a 9600 baud line) while the program moves rows every
// 25 ms, far more than the link carries: frames are skipped, not queued,
// so a key's answer is among the next two seconds' worth of bytes.
TEST_F(TerminalPlaces, OnASlowLinkAKeysAnswerComesWithinTwoSecondsOfBytes) {
    const int kRate = 960;
    Start(80, 25);
    term_->SetReadRate(kRate);
    ASSERT_TRUE(term_->WaitFor("READY")) << term_->Screen();
    term_->Type("m");   // moves rows every 25 ms until the next key
    term_->Pump(4.0);
    size_t mark = term_->Sent();
    term_->Type("x");
    ASSERT_TRUE(term_->WaitForSent(mark, "KEY 2D78")) << term_->Screen();
    size_t bytes = term_->RawOutput().find("KEY 2D78", mark) - mark;
    EXPECT_LT(bytes, 2u * kRate) << "bytes before the key's answer";
    std::printf("at %d B/s: %zu bytes between the key and its answer\n", kRate, bytes);
    term_->SetReadRate(0);
    term_->Type("q");
    EXPECT_EQ(term_->Wait(), 0);
}

}  // namespace
