// The one-line field editor of both forms.  The scan code of a key decides
// first, so the cursor keys of the numeric keypad edit whatever Num Lock
// makes of their characters; only keys the table does not know are typed.
// Typing always inserts: there is no overwrite mode.
#include "menu/screentools/fieldedit.h"

#include <cstring>

#include "menu/common/globals.h"
#include "menu/screentools/charsets.h"
#include "menu/screentools/saver.h"
#include "menu/screentools/screentools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"

enum {
    SCAN_BACKSPACE = 14, SCAN_TAB = 15, SCAN_HOME = 71, SCAN_UP = 72,
    SCAN_PGUP = 73, SCAN_LEFT = 75, SCAN_RIGHT = 77, SCAN_END = 79,
    SCAN_DOWN = 80, SCAN_PGDN = 81, SCAN_DEL = 83, SCAN_NOT_CP437 = KEY_NOT_CP437 >> 8,
    CH_TAB = 9, CH_ENTER = 13, CH_ESCAPE = 27,
};

static const char NOT_CP437_MESSAGE[] = "That character is not in code page 437 and cannot be stored";

// Where the field is on the screen and where the editing position is.
struct FieldState {
    char* text;
    int col, row;        // the origin: the first character's cell
    int p;               // 0 .. length
    short result;        // 0 until Tab or a cursor key ends the edit
};

// The cell of character i.  A field read from a file may run past column
// 80; it is drawn running on into the next row, and so is the cursor.
static void GotoFieldChar(const FieldState* f, int i) {
    int offset = f->col - 1 + i;
    GotoXY(offset % SCREEN_COLS + 1, f->row + offset / SCREEN_COLS);
}

// The text from the position on, and a blank that wipes the character
// that moved off the end when one was removed.
static void RedrawFrom(const FieldState* f, int from, bool wipe) {
    GotoFieldChar(f, from);
    CPuts(f->text + from);
    if (wipe) PutCh(' ');
}

static void TypeChar(FieldState* f, char ch, int maxLength, const char* allowed) {
    if (!InCharSet(allowed, ch)) return;
    if ((int)strlen(f->text) >= maxLength) {
        Beep();
        return;
    }
    InsertChar(f->text, ch, f->p);
    RedrawFrom(f, f->p, false);
    f->p++;
}

// A character typed on the terminal that no DOS file can hold: said on the
// error row, which then shows what it showed before (the form's keys), in
// the colours the field was being drawn in.
static void RefuseCharacter() {
    char keyRow[SCREEN_COLS * 2];
    GetText(1, SCREEN_ROWS, SCREEN_COLS, SCREEN_ROWS, keyRow);
    int attr = GetTextAttr();
    BatchError(NOT_CP437_MESSAGE);
    PutText(1, SCREEN_ROWS, SCREEN_COLS, SCREEN_ROWS, keyRow);
    TextAttr(attr);
}

// A click on the field's rows (it may run on past column 80) moves the
// cursor there, one left of the field to its start; a click anywhere else
// ends the edit for the form to follow it.  Other buttons and the wheel do
// nothing here.
static void ClickInField(FieldState* f) {
    MouseEvent m = LastMouse();
    if ((m.action != MOUSE_PRESS && m.action != MOUSE_DOUBLE) || m.button != MOUSE_LEFT) return;
    int len = (int)strlen(f->text);
    int lastRow = f->row + (f->col - 1 + len) / SCREEN_COLS;
    if (m.row < f->row || m.row > lastRow) {
        f->result = EDIT_CLICKED;
        return;
    }
    int offset = (m.row - f->row) * SCREEN_COLS + m.col - f->col;
    f->p = offset < 0 ? 0 : offset > len ? len : offset;
}

static void ActOnKey(FieldState* f, int key, int maxLength, const char* allowed) {
    if (key == KEY_MOUSE) {
        ClickInField(f);
        return;
    }
    int ch = key & 0xFF;
    int len = (int)strlen(f->text);
    switch ((key >> 8) & 0xFF) {
    case SCAN_BACKSPACE:
        if (f->p > 0) {
            f->p--;
            DeleteChar(f->text, f->p);
            RedrawFrom(f, f->p, true);
        }
        return;
    case SCAN_TAB: f->result = ch == CH_TAB ? EDIT_NEXT : EDIT_PREVIOUS; return;
    case SCAN_HOME: f->p = 0; return;
    case SCAN_UP: case SCAN_PGUP: f->result = EDIT_PREVIOUS; return;
    case SCAN_LEFT: if (f->p > 0) f->p--; return;
    case SCAN_RIGHT: if (f->p < len) f->p++; return;
    case SCAN_END: f->p = len; return;
    case SCAN_DOWN: case SCAN_PGDN: f->result = EDIT_NEXT; return;
    case SCAN_DEL:
        if (f->p < len) {
            DeleteChar(f->text, f->p);
            RedrawFrom(f, f->p, true);
        }
        return;
    case SCAN_NOT_CP437: RefuseCharacter(); return;
    default: break;
    }
    if (ch != 0) TypeChar(f, (char)ch, maxLength, allowed);
}

// No key: after more than a minute the saver, which gives the screen back
// as it was; the next pass puts the cursor back on the field.
static void IdleInField() {
    TimeNow = CalendarNow();
    if (TimeForSaver(TimeNow - LastUsed, true)) {
        SetCursorType(CURSOR_HIDDEN);
        ScreenSaver();
        LastUsed = CalendarNow();
        return;
    }
    FormIdleWait();
}

short EditString(char* field, int maxLength, const char* allowed) {
    int position = 0;
    return EditStringAt(field, maxLength, allowed, &position);
}

short EditStringAt(char* field, int maxLength, const char* allowed, int* position) {
    int len = (int)strlen(field);
    int start = *position < 0 ? 0 : *position > len ? len : *position;
    FieldState f = {field, WhereX(), WhereY(), start, 0};
    CPuts(field);
    LastUsed = CalendarNow();
    int ch = 0;
    while (ch != CH_ESCAPE && ch != CH_ENTER && f.result == 0) {
        GotoFieldChar(&f, f.p);
        SetCursorType(CURSOR_NORMAL);
        if (!KbHit()) {
            IdleInField();
            continue;
        }
        int key = BiosKey();
        SetCursorType(CURSOR_HIDDEN);
        LastUsed = CalendarNow();
        ch = key & 0xFF;
        ActOnKey(&f, key, maxLength, allowed);
    }
    *position = f.p;
    if (ch == CH_ESCAPE) return EDIT_ABANDON;
    return f.result;
}

int FieldOfClick(int current, int fields, int (*rowOf)(int), int valueCol, int* position) {
    MouseEvent m = LastMouse();
    for (int n = 0; n < fields; n++) {
        if (rowOf(n) != m.row) continue;
        if (n != current) *position = m.col - valueCol;
        return n;
    }
    return current;
}

// Inserting and removing one character of a field's text.
void InsertChar(char* text, char character, int position) {
    int len = (int)strnlen(text, LINE_BUF);
    if (position < 0 || position > len || len >= LINE_BUF - 1) return;
    for (int i = len; i >= position; i--) text[i + 1] = text[i];
    text[position] = character;
}

void DeleteChar(char* text, int position) {
    int len = (int)strnlen(text, LINE_BUF);
    if (position < 0 || position >= len) return;
    for (int i = position; i < len; i++) text[i] = text[i + 1];
}
