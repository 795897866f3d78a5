// The mouse on a list of entries.  A double click is two presses on the
// same cell: its first press has already highlighted the entry (or run it,
// when it was highlighted), so the second runs it only when the first was
// this list's and ran nothing.  Otherwise a double click that ran a
// sub-menu entry would run whatever stands under the mouse in the sub-menu,
// and one that closed another screen would run the entry it uncovered.
#include "menu/screentools/screentools.h"

#include "platform/keyboard.h"

static bool PressTaken = false;      // the last event was a press that highlighted
static int PressCol = 0, PressRow = 0;

int ListClick(const MouseEvent& event, int under, int highlighted) {
    bool firstWasOurs = PressTaken && event.col == PressCol && event.row == PressRow;
    PressTaken = false;
    if (event.action == MOUSE_WHEEL_UP) return CLICK_WHEEL_UP;
    if (event.action == MOUSE_WHEEL_DOWN) return CLICK_WHEEL_DOWN;
    if (event.button != MOUSE_LEFT || under < 0) return CLICK_NOTHING;
    if (event.action == MOUSE_DOUBLE) return firstWasOurs && under == highlighted ? CLICK_RUN : CLICK_NOTHING;
    if (under == highlighted) return CLICK_RUN;
    PressTaken = true;
    PressCol = event.col;
    PressRow = event.row;
    return CLICK_HIGHLIGHT;
}

void ForgetListClick() {
    PressTaken = false;
}
