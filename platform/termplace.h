// Where the 80x25 screen stands on a terminal of another size: centred on
// a larger one, without its spare row on one of 24 rows, not at all on a
// smaller one.  Mouse reports come back through the same place.
#pragma once

#include "platform/frame.h"
#include "platform/termframe.h"

struct ScreenPlace {
    bool fits = true;           // the terminal has 80 columns and 24 rows or more
    FramePlace frame;           // where the shown rows stand
    int spareRow = 0;           // the screen's row left out; 0 when all are shown
    bool operator==(const ScreenPlace&) const = default;
};

// The place on a terminal of `cols` by `rows` for a screen that can spare
// `spareRow` (GetSpareRow).
ScreenPlace PlaceScreen(int cols, int rows, int spareRow);

// The frame as the terminal shows it: the screen's rows without the spare
// one, from the top.  A cursor on the spare row is not shown.
void ViewOfFrame(const TermFrame& screen, const ScreenPlace& place, TermFrame& view);

// The cell of the screen (1-based) under the terminal's cell `termCol`,
// `termRow` (1-based); false when it lies outside the screen.
bool ScreenCellOf(const ScreenPlace& place, int termCol, int termRow, int& col, int& row);
