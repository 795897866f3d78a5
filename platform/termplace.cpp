// The screen's place on the terminal.  A larger terminal gets the screen in
// its middle, as a dialog box stands in the middle of a window; one of 24
// rows gets it whole but for the row the screen can spare.
#include "platform/termplace.h"

#include <cstring>

ScreenPlace PlaceScreen(int cols, int rows, int spareRow) {
    ScreenPlace place;
    if (cols < FRAME_COLS || rows < FRAME_ROWS - 1) {
        place.fits = false;
        return place;
    }
    place.frame.left = (cols - FRAME_COLS) / 2;
    place.frame.wholeWidth = cols == FRAME_COLS;
    if (rows >= FRAME_ROWS) {
        place.frame.top = (rows - FRAME_ROWS) / 2;
        return place;
    }
    place.frame.rows = FRAME_ROWS - 1;
    place.spareRow = spareRow >= 1 && spareRow <= FRAME_ROWS ? spareRow : FRAME_ROWS;
    return place;
}

void ViewOfFrame(const TermFrame& screen, const ScreenPlace& place, TermFrame& view) {
    view = screen;
    if (place.spareRow == 0) return;
    int spare = place.spareRow;
    for (int row = spare; row < FRAME_ROWS; row++) {
        std::memcpy(view.ch[row - 1], screen.ch[row], FRAME_COLS);
        std::memcpy(view.attr[row - 1], screen.attr[row], FRAME_COLS);
    }
    if (screen.cursorRow == spare) {
        view.cursorVisible = false;
        view.cursorCol = 1;
    }
    if (screen.cursorRow > spare) view.cursorRow = screen.cursorRow - 1;
    if (view.cursorRow > place.frame.rows) view.cursorRow = place.frame.rows;
}

bool ScreenCellOf(const ScreenPlace& place, int termCol, int termRow, int& col, int& row) {
    if (!place.fits) return false;
    col = termCol - place.frame.left;
    row = termRow - place.frame.top;
    if (col < 1 || col > FRAME_COLS || row < 1 || row > place.frame.rows) return false;
    if (place.spareRow != 0 && row >= place.spareRow) row++;
    return true;
}
