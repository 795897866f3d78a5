// The find line on row 24 and its results on rows 3 to 23, chosen by the
// keys or the mouse.
//
// The menu's level and highlight are not touched while the line is open:
// Escape only draws the menu again.  Only Enter moves the menu, and then to
// exactly where navigating would have put it, so that LASTCHCE.BAT and the
// next run see the choice as if it had been made in the item's sub-menu.
#include "menu/screens/find.h"

#include <cstring>

#include "menu/common/textbuf.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/screens/findmatch.h"
#include "menu/screens/iteminfo.h"
#include "menu/screens/menuscreen.h"
#include "menu/screentools/screentools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"

enum {
    FIRST_ROW = 3, LAST_ROW = 23, FIND_ROW = 24, VISIBLE = LAST_ROW - FIRST_ROW + 1, PAGE = 10,
    DESC_COL = 3, PATH_GAP = 2,
    ATTR_NORMAL = 0x07, ATTR_DIM = 0x08, ATTR_HIGHLIGHT = 0x4F, ATTR_HIGHLIGHT_DIM = 0x47,
    ATTR_WHITE = 0x0F,
    SCAN_BACKSPACE = 14, SCAN_HOME = 71, SCAN_UP = 72, SCAN_PGUP = 73, SCAN_LEFT = 75,
    SCAN_RIGHT = 77, SCAN_END = 79, SCAN_DOWN = 80, SCAN_PGDN = 81, SCAN_DEL = 83,
    SCAN_NOT_CP437 = KEY_NOT_CP437 >> 8, KEY_ROW = 25,
    CH_ENTER = 13, CH_ESCAPE = 27,
};

static const char FIND_PROMPT[] = "Find: ";
static const char NO_MATCH[] = "No program matches these words";
static const char FIND_KEYS[] =
    "Type to find. Cursor to move. <ENTER> to run. <SPACE><SPACE> info. <ESC> back";

static char FindLine[FIND_LINE_MAX + 1];
static short FindCurrent = 0;        // highlighted result
static short FindFirstShown = 0;     // result on row 3

// One result row: the description, then its sub-menu path in a dimmer
// colour towards the right edge, the row filled to column 80.
static void DrawResult(int row, int result) {
    const MenuItem* item = &ItemList[FoundItems[result]];
    bool lit = result == FindCurrent;
    const char* path = item->SubMenuPath[0] != '\0' ? item->SubMenuPath : "Main Menu";
    char text[SCREEN_COLS + 1];
    memset(text, ' ', SCREEN_COLS);
    text[SCREEN_COLS] = '\0';
    int descLen = (int)strnlen(item->Description, (size_t)SCREEN_COLS - (size_t)DESC_COL + 1);
    memcpy(text + DESC_COL - 1, item->Description, (size_t)descLen);
    int pathCol = DESC_COL + descLen + PATH_GAP;
    int pathLen = (int)strlen(path);
    if (SCREEN_COLS - pathLen > pathCol) pathCol = SCREEN_COLS - pathLen;
    GotoXY(1, row);
    TextAttr(lit ? ATTR_HIGHLIGHT : ATTR_NORMAL);
    if (pathCol > SCREEN_COLS) {
        CPuts(text);
        return;
    }
    text[pathCol - 1] = '\0';
    CPuts(text);
    char pathText[SCREEN_COLS + 1];
    CopyBounded(pathText, sizeof pathText, path, SCREEN_COLS - pathCol + 1);
    int used = (int)strlen(pathText);
    memset(pathText + used, ' ', (size_t)(SCREEN_COLS - pathCol + 1 - used));
    pathText[SCREEN_COLS - pathCol + 1] = '\0';
    TextAttr(lit ? ATTR_HIGHLIGHT_DIM : ATTR_DIM);
    CPuts(pathText);
}

// Rows 3 to 23.  The screen sends only the cells that changed, so drawing
// every row on each key costs the terminal no more than the rows that
// really changed.
static void DrawResults() {
    for (int k = 0; k < VISIBLE; k++) {
        int result = FindFirstShown + k;
        if (result < NumOfFoundItems) {
            DrawResult(FIRST_ROW + k, result);
            continue;
        }
        GotoXY(1, FIRST_ROW + k);
        TextAttr(ATTR_NORMAL);
        if (k == 0 && NumOfFoundItems == 0) {
            GotoXY(DESC_COL, FIRST_ROW);
            CPuts(NO_MATCH);
        }
        ClrEol();
    }
    TextAttr(ATTR_NORMAL);
}

static void PlaceFindCursor() {
    GotoXY((int)(sizeof FIND_PROMPT - 1 + strlen(FindLine) + 1), FIND_ROW);
}

static void DrawFindLine() {
    GotoXY(1, FIND_ROW);
    TextAttr(ATTR_WHITE);
    CPuts(FIND_PROMPT);
    CPuts(FindLine);
    TextAttr(ATTR_NORMAL);
    ClrEol();
    PlaceFindCursor();
}

// While the line is open it takes the place of the key help on a terminal
// of 24 rows: row 25 is the one left out.
static void DrawFindScreen() {
    SetSpareRow(25);
    GotoXY(1, 2);
    TextAttr(ATTR_WHITE);
    CPuts("Find in all menus:");
    TextAttr(ATTR_NORMAL);
    ClrEol();
    ShowBar(KEY_ROW, FIND_KEYS);
    DrawResults();
    DrawFindLine();
    SetCursorType(CURSOR_NORMAL);
}

// The results for the line as it now stands.  The highlighted program stays
// highlighted, on the same row where it can, as long as it is among them
// (a blank typed after a word changes nothing); when it has dropped out
// the highlight starts again on the best result.
static void Refilter() {
    short item = NumOfFoundItems > 0 ? FoundItems[FindCurrent] : (short)-1;
    int row = FindCurrent - FindFirstShown;
    FilterItems(FindLine);
    FindCurrent = 0;
    FindFirstShown = 0;
    for (int i = 0; i < NumOfFoundItems; i++) {
        if (FoundItems[i] != item) continue;
        int first = i - row;
        int lastFirst = NumOfFoundItems > VISIBLE ? NumOfFoundItems - VISIBLE : 0;
        if (first > lastFirst) first = lastFirst;
        FindCurrent = (short)i;
        FindFirstShown = (short)(first > 0 ? first : 0);
        return;
    }
}

// The line as it opens: every program, the first one highlighted.
static void StartFind() {
    FindLine[0] = '\0';
    NumOfFoundItems = 0;
    FindCurrent = FindFirstShown = 0;
    PrepareFind();
    Refilter();
}

// The highlight on result c, within the results, and the rows shown
// following it.
static void HighlightResult(int c) {
    if (c > NumOfFoundItems - 1) c = NumOfFoundItems - 1;
    if (c < 0) c = 0;
    FindCurrent = (short)c;
    if (FindCurrent < FindFirstShown) FindFirstShown = FindCurrent;
    if (FindCurrent - FindFirstShown >= VISIBLE) FindFirstShown = (short)(FindCurrent - VISIBLE + 1);
}

// The menu's moves, over the results: no wrap, a page of 10.
static bool MoveInResults(int scan) {
    int last = NumOfFoundItems - 1;
    int c = FindCurrent;
    switch (scan) {
    case SCAN_HOME: c = 0; break;
    case SCAN_UP: case SCAN_LEFT: if (c > 0) c--; break;
    case SCAN_PGUP: c = c < PAGE ? 0 : c - PAGE; break;
    case SCAN_RIGHT: case SCAN_DOWN: if (c < last) c++; break;
    case SCAN_END: c = last; break;
    case SCAN_PGDN: c = c < last - PAGE ? c + PAGE : last; break;
    default: return false;
    }
    HighlightResult(c);
    return true;
}

// The displayed list of the item's own level, as entering it would build
// it; the entry of the item in it, or -1 when navigating cannot reach it
// (a path the menu cannot show, such as one of more than ten levels).
static int OpenLevelOf(int item) {
    CopyBounded(CurrentSubMenu, sizeof CurrentSubMenu, ItemList[item].SubMenuPath);
    RefreshSubMenu();
    if (strcmp(CurrentSubMenu, ItemList[item].SubMenuPath) != 0) return -1;
    int entry = SubMenuDepth > 0 ? 2 : 1;
    for (int i = 0; i < item; i++)
        if (strcmp(ItemList[i].SubMenuPath, ItemList[item].SubMenuPath) == 0) entry++;
    if (entry >= NumOfDisplayedItems - 3) return -1;
    if (strcmp(DisplayedItemList[entry].BatchName, ItemList[item].BatchName) != 0) return -1;
    return entry;
}

struct MenuPlace {
    char subMenu[LINE_BUF];
    short current, first;
};

static void SavePlace(MenuPlace* place) {
    CopyBounded(place->subMenu, sizeof place->subMenu, CurrentSubMenu);
    place->current = CurrentChoice;
    place->first = FirstChoice;
}

// Back to the level the find line was opened from; one that lost its last
// entry meanwhile is left for the nearest enclosing level with entries.
static void RestorePlace(const MenuPlace* place) {
    CopyBounded(CurrentSubMenu, sizeof CurrentSubMenu, place->subMenu);
    CurrentChoice = place->current;
    FirstChoice = place->first;
    RebuildAndClimb();
}

// Enter: the item's level opened and the item highlighted, the first row
// where moving down from the top of that level would leave it.
static bool ChooseResult() {
    if (NumOfFoundItems == 0) return false;
    MenuPlace place;
    SavePlace(&place);
    int entry = OpenLevelOf(FoundItems[FindCurrent]);
    if (entry < 0) {
        RestorePlace(&place);
        Beep();
        return false;
    }
    CurrentChoice = (short)entry;
    FirstChoice = (short)(entry > VISIBLE - 1 ? entry - (VISIBLE - 1) : 0);
    return true;
}

// The space bar: the information screen of the result, in its own level,
// with its maintenance keys; the catalogue may have changed afterwards.
static void ShowResultInfo() {
    if (NumOfFoundItems == 0) return;
    MenuPlace place;
    SavePlace(&place);
    int entry = OpenLevelOf(FoundItems[FindCurrent]);
    if (entry >= 0) DisplayItemInfo(entry, 0);
    RestorePlace(&place);
    short keep = FindCurrent, keepFirst = FindFirstShown;
    PrepareFind();
    FilterItems(FindLine);
    FindCurrent = keep < NumOfFoundItems ? keep : (short)(NumOfFoundItems > 0 ? NumOfFoundItems - 1 : 0);
    FindFirstShown = keepFirst <= FindCurrent ? keepFirst : FindCurrent;
    DrawFindScreen();
}

// A blank only separates words; where it would not (at the start of the
// line or after another blank) the space bar opens the information screen.
// Letters beyond ASCII (é, ñ) are typed like any other.
static void TypeChar(char ch) {
    size_t len = strlen(FindLine);
    if (ch == ' ' && (len == 0 || FindLine[len - 1] == ' ')) {
        ShowResultInfo();
        return;
    }
    if (len >= FIND_LINE_MAX) {
        Beep();
        return;
    }
    FindLine[len] = ch;
    FindLine[len + 1] = '\0';
    Refilter();
}

// Backspace takes the last character, Del empties the line.
static bool EditLine(int scan) {
    size_t len = strlen(FindLine);
    if (scan == SCAN_BACKSPACE) {
        if (len > 0) FindLine[len - 1] = '\0';
    } else if (scan == SCAN_DEL) {
        FindLine[0] = '\0';
    } else {
        return false;
    }
    Refilter();
    return true;
}

// The mouse over the results, as over the menu: a click highlights, a click
// on the highlighted result (or a double click) chooses it as Enter does,
// the wheel moves by three.  True when a result was chosen.
static bool ActOnFindMouse() {
    MouseEvent m = LastMouse();
    int under = m.row >= FIRST_ROW && m.row <= LAST_ROW ? FindFirstShown + m.row - FIRST_ROW : -1;
    if (under >= NumOfFoundItems) under = -1;
    switch (ListClick(m, under, FindCurrent)) {
    case CLICK_HIGHLIGHT: HighlightResult(under); return false;
    case CLICK_RUN: return ChooseResult();
    case CLICK_WHEEL_UP: HighlightResult(FindCurrent - WHEEL_ENTRIES); return false;
    case CLICK_WHEEL_DOWN: HighlightResult(FindCurrent + WHEEL_ENTRIES); return false;
    default: return false;
    }
}

// Waits with the menu's idle rule, the info line moving on row 1.
static int WaitForFindKey() {
    while (!KbHit()) {
        InfoLine();
        PlaceFindCursor();
        IdlePassUntil(InfoLineDue());
    }
    LastUsed = CalendarNow();
    return BiosKey();
}

short FindItem() {
    ForgetListClick();
    StartFind();
    DrawFindScreen();
    LastUsed = CalendarNow();
    short result = FIND_ESCAPED;
    for (;;) {
        int key = WaitForFindKey();
        if (key == KEY_MOUSE) {
            if (ActOnFindMouse()) {
                result = FIND_CHOSEN;
                break;
            }
            DrawResults();
            DrawFindLine();
            continue;
        }
        ForgetListClick();
        int scan = (key >> 8) & 0xFF, ch = key & 0xFF;
        bool handled = MoveInResults(scan) || EditLine(scan);
        if (!handled && ch == CH_ESCAPE) break;
        if (!handled && ch == CH_ENTER && ChooseResult()) {
            result = FIND_CHOSEN;
            break;
        }
        // A character that code page 437 lacks can be in no description.
        if (!handled && scan == SCAN_NOT_CP437) Beep();
        if (!handled && ch >= ' ') TypeChar((char)ch);
        DrawResults();
        DrawFindLine();
    }
    SetCursorType(CURSOR_HIDDEN);
    if (result == FIND_ESCAPED) {
        DisplayInformation();
        DisplayChoices(FirstChoice, CurrentChoice);
    }
    return result;
}
