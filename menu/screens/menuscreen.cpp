// The menu screen: the list area on rows 3 to 23 and the key loop that
// moves the highlight, by the keys and by the mouse.
#include "menu/screens/menuscreen.h"

#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/screens/find.h"
#include "menu/screens/iteminfo.h"
#include "menu/screentools/screentools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"

short OldFirstChoice = 0;
short OldCurrentChoice = 0;

enum {
    FIRST_LIST_ROW = 3, LAST_LIST_ROW = 23, PAGE = 10,
    ATTR_NORMAL = 0x07, ATTR_HIGHLIGHT = 0x4F,     // grey on black, white on red
    SCAN_HOME = 71, SCAN_UP = 72, SCAN_PGUP = 73, SCAN_LEFT = 75,
    SCAN_RIGHT = 77, SCAN_END = 79, SCAN_DOWN = 80, SCAN_PGDN = 81,
    CH_ENTER = 13, CH_ESCAPE = 27,
};

// One row of the list area: entry index at screen row, in its colours.
static void DrawEntry(int index, int row, int attr) {
    if (index < 0 || index >= NumOfDisplayedItems || index >= MAX_DISPLAYED) return;
    if (row < FIRST_LIST_ROW || row > LAST_LIST_ROW) return;
    GotoXY(1, row);
    TextAttr(attr);
    CPuts(DisplayedItemList[index].DisplayName);
}

// Rows below the last entry are left alone: the panel was cleared before.
void DisplayChoices(int first, int current) {
    if (first < 0) first = 0;
    int row = FIRST_LIST_ROW;
    for (int i = first; i < NumOfDisplayedItems && row <= LAST_LIST_ROW; i++, row++)
        DrawEntry(i, row, i == current ? ATTR_HIGHLIGHT : ATTR_NORMAL);
    TextAttr(ATTR_NORMAL);
}

// A move within the visible rows rewrites only the two rows concerned.
void UpdateDisplayedChoices(int first, int current, int oldFirst, int oldCurrent) {
    if (current == oldCurrent) return;
    if (first != oldFirst) {
        DisplayChoices(first, current);
        return;
    }
    DrawEntry(oldCurrent, oldCurrent - first + FIRST_LIST_ROW, ATTR_NORMAL);
    DrawEntry(current, current - first + FIRST_LIST_ROW, ATTR_HIGHLIGHT);
    TextAttr(ATTR_NORMAL);
}

// The moves stop at both ends; a page is 10 entries though 21 are visible.
void PreviousChoice() {
    if (CurrentChoice > 0) CurrentChoice--;
}

void NextChoice() {
    if (CurrentChoice < NumOfDisplayedItems - 1) CurrentChoice++;
}

void PageUpChoice() {
    CurrentChoice = CurrentChoice < PAGE ? 0 : (short)(CurrentChoice - PAGE);
}

void PageDownChoice() {
    if (CurrentChoice < NumOfDisplayedItems - 11)
        CurrentChoice = (short)(CurrentChoice + PAGE);
    else
        CurrentChoice = (short)(NumOfDisplayedItems - 1);
}

void HomeChoice() {
    CurrentChoice = 0;
}

void EndChoice() {
    CurrentChoice = (short)(NumOfDisplayedItems - 1);
}

// First entry at or after key in character order.  Only catalogue entries
// and the return entry are looked at; "[" counts as a space so that
// sub-menu and return entries never match, and a first character of 128 or
// more is negative as a signed char and never matches either.
void JumpToLetter(signed char key) {
    for (int i = 1; i <= NumOfDisplayedItems - 4 && i < MAX_DISPLAYED; i++) {
        signed char first = (signed char)UpperChar(DisplayedItemList[i].Name[0]);
        if (first == '[') first = ' ';
        if (first >= key) {
            CurrentChoice = (short)i;
            return;
        }
    }
    CurrentChoice = (short)(NumOfDisplayedItems - 1);
}

// The scan code decides first, so the keypad moves the highlight whatever
// Num Lock makes of its character.
static void ActOnKey(int key) {
    switch ((key >> 8) & 0xFF) {
    case SCAN_HOME: HomeChoice(); return;
    case SCAN_UP: case SCAN_LEFT: PreviousChoice(); return;
    case SCAN_PGUP: PageUpChoice(); return;
    case SCAN_RIGHT: case SCAN_DOWN: NextChoice(); return;
    case SCAN_END: EndChoice(); return;
    case SCAN_PGDN: PageDownChoice(); return;
    default: break;
    }
    int ch = (unsigned char)UpperChar((char)(key & 0xFF));
    if (ch == ' ')
        DisplayItemInfo(CurrentChoice, FirstChoice);
    else if (ch >= '0' && ch <= 'Z')
        JumpToLetter((signed char)ch);
}

// The entry on a row of the list area, or -1.
static int EntryOnRow(int row) {
    if (row < FIRST_LIST_ROW || row > LAST_LIST_ROW) return -1;
    int entry = FirstChoice + row - FIRST_LIST_ROW;
    return entry < NumOfDisplayedItems ? entry : -1;
}

// A click highlights the entry under it, a click on the highlighted one
// (or a double click) runs it as Enter does, the wheel moves the
// highlight three entries.  True when it is to run.
static bool ActOnMouse() {
    MouseEvent m = LastMouse();
    int entry = EntryOnRow(m.row);
    switch (ListClick(m, entry, CurrentChoice)) {
    case CLICK_HIGHLIGHT: CurrentChoice = (short)entry; return false;
    case CLICK_RUN: return true;
    case CLICK_WHEEL_UP:
        CurrentChoice = (short)(CurrentChoice > WHEEL_ENTRIES ? CurrentChoice - WHEEL_ENTRIES : 0);
        return false;
    case CLICK_WHEEL_DOWN:
        CurrentChoice = (short)(CurrentChoice + WHEEL_ENTRIES < NumOfDisplayedItems ? CurrentChoice + WHEEL_ENTRIES
                                                                                   : NumOfDisplayedItems - 1);
        return false;
    default: return false;
    }
}

// Keeps the highlight on one of the 21 visible rows.
static void FollowHighlight() {
    if (CurrentChoice < FirstChoice)
        FirstChoice = CurrentChoice;
    else if (CurrentChoice - FirstChoice > LAST_LIST_ROW - FIRST_LIST_ROW)
        FirstChoice = (short)(CurrentChoice - (LAST_LIST_ROW - FIRST_LIST_ROW));
}

short GetUserChoice() {
    ForgetListClick();
    SetCursorType(CURSOR_HIDDEN);
    DisplayChoices(FirstChoice, CurrentChoice);
    LastUsed = CalendarNow();
    ClrKeyBuffer();
    int ch = 0;
    while (ch != CH_ENTER && ch != CH_ESCAPE) {
        SetCursorType(CURSOR_HIDDEN);
        InfoLine();
        OldFirstChoice = FirstChoice;
        OldCurrentChoice = CurrentChoice;
        int waiting = KbHit();   // shows the screen first, unless a key waits
        // The catalogue loaded at the start is sorted once the first frame
        // is out, before any key is acted on.
        FinishSort();
        if (!waiting) {
            // Another session's change of the catalogue shows at once.
            if (FollowMenuFile()) {
                DisplayInformation();
                FollowHighlight();
                DisplayChoices(FirstChoice, CurrentChoice);
                continue;
            }
            IdlePassUntil(InfoLineDue());
            continue;
        }
        int key = BiosKey();
        LastUsed = CalendarNow();
        ch = key & 0xFF;
        if (key == KEY_MOUSE) {
            if (ActOnMouse()) ch = CH_ENTER;
        } else {
            ForgetListClick();
            ActOnKey(key);
        }
        // "/" opens the find line; a result chosen there ends the loop as Enter does.
        if (ch == '/' && FindItem() == FIND_CHOSEN) ch = CH_ENTER;
        FollowHighlight();
        UpdateDisplayedChoices(FirstChoice, CurrentChoice, OldFirstChoice, OldCurrentChoice);
    }
    SetCursorType(CURSOR_NORMAL);
    if (ch == CH_ESCAPE) return 0;
    if (CurrentChoice == 0) ExitFlag = 1;
    return CurrentChoice;
}
