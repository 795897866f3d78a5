// The find line as a user meets it: the whole system on the demo drives in
// a terminal, "/" and a few letters, Enter, the program run through
// MENU.BAT, and the menu back in the program's own sub-menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "tests/support/handoff.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

int HighlightedRow(const PtyTerm& t) {
    for (int row = 3; row <= 23; ++row)
        if (t.Bg(2, row) == 4 && t.Bg(79, row) == 4) return row;
    return 0;
}

class FindEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string cmd = std::string("BUILD_DIR='") + HARBOURNE_BIN_DIR + "' '" + HARBOURNE_SOURCE_DIR +
                          "/scripts/demo' --make-drives '" + drives_.Root() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{BuiltProgram("harbourne")},
                                          std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
        ASSERT_TRUE(term_->WaitFor("Hello World", 20)) << term_->Screen();
        ASSERT_TRUE(WaitForHighlight()) << term_->Screen();
    }
    bool WaitForHighlight() {
        term_->WaitUntil([&] { return HighlightedRow(*term_) != 0; });
        return HighlightedRow(*term_) != 0;
    }
    // The menu throws away keys typed before it is ready; a person pauses.
    void Press(const std::string& keys) {
        term_->Pump(0.15);
        term_->Type(keys);
    }
    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

TEST_F(FindEndToEnd, AQueryAndEnterRunThePuzzleAndTheMenuComesBackOnItInItsSubMenu) {
    Press("/");
    ASSERT_TRUE(term_->WaitForRow(24, "Find: ")) << term_->Screen();
    term_->Type("PUZ");
    ASSERT_TRUE(term_->WaitForRow(24, "Find: PUZ")) << term_->Screen();
    ASSERT_TRUE(term_->WaitForRow(3, "  Word Puzzle")) << term_->Screen();
    EXPECT_EQ(Trim(term_->Row(3).substr(40)), "GAMES,PUZZLES");
    EXPECT_EQ(term_->Fg(79, 3), 7) << "the path dimmer than the white description";
    EXPECT_EQ(term_->Fg(3, 3), 15);
    EXPECT_EQ(Trim(term_->Row(4)), "") << "one program matches";

    term_->ResetByteCount();
    term_->Type("Z");                       // the same result: only the find line changes
    ASSERT_TRUE(term_->WaitForRow(24, "Find: PUZZ")) << term_->Screen();
    term_->Pump(0.2);
    // The find line and the info line moving on row 1; the 21 result rows
    // alone would be more than 1,680 bytes.
    EXPECT_LT(term_->BytesReceived(), 400u) << "no result row is sent again";

    term_->Type("\r");
    ASSERT_TRUE(term_->WaitFor("PUZZLE: a word puzzle would start here.", 20)) << term_->Screen();
    EXPECT_TRUE(term_->WaitFor("Started in its directory PUZZLE with the options [3 letters]")) << term_->Screen();
    // The hand-off as choosing Word Puzzle in GAMES,PUZZLES writes it, in
    // the session's own file.
    std::vector<std::string> sessions = SessionFiles(drives_.Path('C', "BATCH"));
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(SessionHandOffBody(drives_.Path('C', "BATCH/" + sessions[0])),
              "set SMD=2\r\nset SM=GAMES,PUZZLES\r\nset CC=2\r\nset FC=0\r\ncall PUZZLE.BAT\r\n");
    term_->Type("x");
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES,PUZZLES", 20)) << term_->Screen();
    ASSERT_TRUE(WaitForHighlight()) << term_->Screen();
    EXPECT_EQ(Trim(term_->Row(HighlightedRow(*term_))), "Word Puzzle");
    EXPECT_EQ(Trim(term_->Row(24)), "") << "the find line is closed";
}

TEST_F(FindEndToEnd, EscapeReturnsToTheLevelAndTheHighlightItWasOpenedFrom) {
    Press("\033[B");                         // onto [  Sub-Menu GAMES  ]
    Press("\r");
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    ASSERT_TRUE(WaitForHighlight());
    Press("\033[B");
    term_->WaitUntil([&] { return HighlightedRow(*term_) == 5; });
    ASSERT_EQ(HighlightedRow(*term_), 5);
    std::string before = term_->Screen().substr(81 * 1, 81 * 23);

    Press("/");
    ASSERT_TRUE(term_->WaitForRow(24, "Find: ")) << term_->Screen();
    term_->Type("o");
    ASSERT_TRUE(term_->WaitForRow(24, "Find: o")) << term_->Screen();
    term_->Type("\033[B");
    term_->Pump(0.3);
    Press("\033");
    ASSERT_TRUE(term_->WaitForRow(2, "Sub-Menu: GAMES")) << term_->Screen();
    term_->WaitUntil([&] { return HighlightedRow(*term_) == 5; });
    EXPECT_EQ(HighlightedRow(*term_), 5);
    EXPECT_EQ(term_->Screen().substr(81 * 1, 81 * 23), before) << "rows 2 to 24 as they were";
    Press("\033");
    ASSERT_TRUE(term_->WaitForRow(2, "Main Menu:")) << term_->Screen();
}

// The highlight stays on its program while the program is among the
// results: across a blank, and across a narrowing that keeps it (on the
// same row where it can); it moves to the best result when the program
// drops out.  The key help row says what the find line's keys do.
TEST_F(FindEndToEnd, TheHighlightStaysOnItsProgramWhileItIsFound) {
    Press("/");
    ASSERT_TRUE(term_->WaitForRow(24, "Find: ")) << term_->Screen();
    EXPECT_EQ(Trim(term_->Row(25)), "Type to find. Cursor to move. <ENTER> to run. <SPACE><SPACE> info. <ESC> back");
    EXPECT_EQ(term_->Bg(80, 25), 1);
    auto lit = [&] {
        int row = HighlightedRow(*term_);
        return row == 0 ? std::string("none") : Trim(term_->Row(row).substr(0, 40)) + "@" + std::to_string(row);
    };
    // "o": Disk Space (in TOOLS), DOS Hello, Hello World, Lost Program, ...
    term_->Type("o");
    ASSERT_TRUE(term_->WaitForRow(24, "Find: o")) << term_->Screen();
    for (int row = 4; row <= 6; row++) {
        term_->Type("\033[B");
        term_->WaitUntil([&] { return HighlightedRow(*term_) == row; });
    }
    ASSERT_EQ(lit(), "Lost Program@6") << term_->Screen();
    const struct {
        const char* typed;
        const char* line;
        const char* lit;
    } steps[] = {
        {" ", "Find: o ", "Lost Program@6"},   // the same results
        {"t", "Find: o t", "Lost Program@4"},  // Disk Space, Lost Program, Note Book
        {"e", "Find: o te", "Note Book@3"},    // Lost Program has gone
    };
    for (const auto& step : steps) {
        term_->Type(step.typed);
        ASSERT_TRUE(term_->WaitForRow(24, step.line)) << term_->Screen();
        term_->WaitUntil([&] { return lit() == step.lit; });
        EXPECT_EQ(lit(), step.lit) << step.line;
    }
    Press("\033");
    ASSERT_TRUE(term_->WaitForRow(25, "Cursor, letter etc. to move.")) << term_->Screen();
}

// A paste of 100 characters and Escape in one write: the 40 past the end of
// the line are refused with one bell, and Escape, queued behind them, closes
// the line.  (Each refused key used to ring and hold the keys behind it.)
TEST_F(FindEndToEnd, APastePastTheEndOfTheLineRingsOnceAndTheKeysBehindItAreTaken) {
    Press("/");
    ASSERT_TRUE(term_->WaitForRow(24, "Find: ")) << term_->Screen();
    size_t mark = term_->Sent();
    term_->Type(std::string(100, 'z') + "\033");
    ASSERT_TRUE(term_->WaitUntil([&] { return Trim(term_->Row(24)).empty(); })) << term_->Screen();
    ASSERT_TRUE(WaitForHighlight()) << term_->Screen();
    term_->Pump(0.3);
    std::string sent = term_->RawOutput().substr(mark);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), '\a'), 1);
}

}  // namespace
