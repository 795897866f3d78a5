// Where the screen stands on terminals of every size, and the way back from
// a terminal cell (a mouse report) to the screen's cell.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/termplace.h"

namespace {

TEST(ScreenPlace, CentredOnLargerTerminalsWithoutTheSpareRowOnOneOf24) {
    const struct {
        int cols, rows, spare;
        bool fits;
        int left, top, shownRows, spareRow;
        bool wholeWidth;
    } cases[] = {
        {80, 25, 24, true, 0, 0, 25, 0, true},
        {80, 24, 24, true, 0, 0, 24, 24, true},
        {80, 24, 2, true, 0, 0, 24, 2, true},
        {80, 24, 0, true, 0, 0, 24, 25, true},      // no row named: the last
        {81, 25, 24, true, 0, 0, 25, 0, false},     // one column more: no longer the edge
        {100, 30, 24, true, 10, 2, 25, 0, false},
        {120, 40, 24, true, 20, 7, 25, 0, false},
        {101, 24, 3, true, 10, 0, 24, 3, false},
        {79, 25, 24, false, 0, 0, 25, 0, true},
        {80, 23, 24, false, 0, 0, 25, 0, true},
        {200, 10, 24, false, 0, 0, 25, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) + " spare " + std::to_string(c.spare));
        ScreenPlace p = PlaceScreen(c.cols, c.rows, c.spare);
        EXPECT_EQ(p.fits, c.fits);
        if (!c.fits) continue;
        EXPECT_EQ(p.frame.left, c.left);
        EXPECT_EQ(p.frame.top, c.top);
        EXPECT_EQ(p.frame.rows, c.shownRows);
        EXPECT_EQ(p.spareRow, c.spareRow);
        EXPECT_EQ(p.frame.wholeWidth, c.wholeWidth);
    }
}

// Each row holds its own number, so the view says which rows it shows.
TermFrame NumberedRows(int cursorRow, bool cursorVisible) {
    TermFrame f{};
    for (int row = 0; row < FRAME_ROWS; row++) {
        std::memset(f.ch[row], 'a' + row, FRAME_COLS);
        std::memset(f.attr[row], row, FRAME_COLS);
    }
    f.cursorCol = 7;
    f.cursorRow = cursorRow;
    f.cursorVisible = cursorVisible;
    return f;
}

TEST(ScreenPlace, TheViewLeavesOutTheSpareRowAndTheCursorOnIt) {
    const struct {
        int spare, cursorRow;
        int viewCursorRow;
        bool cursorShown;
    } cases[] = {
        {24, 3, 3, true}, {24, 25, 24, true}, {24, 24, 24, false},
        {25, 24, 24, true}, {25, 25, 24, false}, {1, 1, 1, false}, {2, 10, 9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("spare " + std::to_string(c.spare) + ", cursor on " + std::to_string(c.cursorRow));
        ScreenPlace place = PlaceScreen(80, 24, c.spare);
        TermFrame view;
        ViewOfFrame(NumberedRows(c.cursorRow, true), place, view);
        for (int row = 1; row <= 24; row++) {
            int screenRow = row < c.spare ? row : row + 1;
            EXPECT_EQ(view.ch[row - 1][0], 'a' + screenRow - 1) << "shown row " << row;
            EXPECT_EQ(view.attr[row - 1][79], screenRow - 1) << "shown row " << row;
        }
        EXPECT_EQ(view.cursorRow, c.viewCursorRow);
        EXPECT_EQ(view.cursorVisible, c.cursorShown);
    }
    TermFrame whole;
    ViewOfFrame(NumberedRows(25, true), PlaceScreen(120, 40, 24), whole);
    EXPECT_EQ(whole.ch[24][0], 'a' + 24) << "a terminal of 25 rows or more shows all";
    EXPECT_EQ(whole.cursorRow, 25);
}

TEST(ScreenPlace, TerminalCellsLeadBackToTheScreensCells) {
    const struct {
        int cols, rows, spare, termCol, termRow;
        bool onScreen;
        int col, row;
    } cases[] = {
        {80, 25, 24, 1, 1, true, 1, 1},
        {80, 25, 24, 80, 25, true, 80, 25},
        {120, 40, 24, 21, 8, true, 1, 1},
        {120, 40, 24, 100, 32, true, 80, 25},
        {120, 40, 24, 20, 8, false, 0, 0},      // left of the screen
        {120, 40, 24, 101, 8, false, 0, 0},     // right of it
        {120, 40, 24, 30, 7, false, 0, 0},      // above
        {120, 40, 24, 30, 33, false, 0, 0},     // below
        {80, 24, 24, 5, 23, true, 5, 23},
        {80, 24, 24, 5, 24, true, 5, 25},       // the row below the spare one
        {80, 24, 2, 5, 2, true, 5, 3},
        {80, 24, 2, 5, 1, true, 5, 1},
        {80, 24, 2, 5, 25, false, 0, 0},
        {70, 25, 24, 5, 5, false, 0, 0},        // too small: nothing is shown
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows) + " at " + std::to_string(c.termCol) +
                     "," + std::to_string(c.termRow));
        int col = 0, row = 0;
        ASSERT_EQ(ScreenCellOf(PlaceScreen(c.cols, c.rows, c.spare), c.termCol, c.termRow, col, row), c.onScreen);
        if (!c.onScreen) continue;
        EXPECT_EQ(col, c.col);
        EXPECT_EQ(row, c.row);
    }
}

}  // namespace
