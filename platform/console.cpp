// The virtual text screen: 80x25 cells of character and attribute, a
// cursor, the current attribute and the cursor shape.  Everything a program
// draws lands here; the backend shows it when asked (Present).
#include "platform/console.h"

#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>

#include "platform/backendchoice.h"
#include "platform/internal.h"

namespace {

enum { ATTR_NORMAL = 0x07 };

struct Cell {
    unsigned char ch, attr;
};

Cell screen[SCREEN_ROWS][SCREEN_COLS];
int cursorCol = 1, cursorRow = 1;
int textAttr = ATTR_NORMAL;
int cursorType = CURSOR_NORMAL;
int spareRow = SCREEN_ROWS;
bool inUse = false;

static_assert(sizeof(Cell) == 2, "GetText/PutText buffers are two bytes a cell");

void PresentAtExit() { PresentScreen(); }

// The first drawing operation takes the terminal over.  The screen as the
// program left it is shown at exit, before the backend's own exit handler
// (registered during Activate) gives the terminal back.
void MarkInUse() {
    if (inUse) return;
    inUse = true;
    CurrentBackend()->Activate();
    static bool registered = false;
    if (!registered) std::atexit(PresentAtExit);
    registered = true;
}

void BlankRow(int row, int fromCol, int attr) {
    for (int c = fromCol; c <= SCREEN_COLS; ++c)
        screen[row - 1][c - 1] = Cell{' ', (unsigned char)attr};
}

void ScrollUp(int fillAttr) {
    std::memmove(&screen[0], &screen[1], sizeof(Cell) * SCREEN_COLS * (SCREEN_ROWS - 1));
    BlankRow(SCREEN_ROWS, 1, fillAttr);
}

// The cursor moved below the last row: the screen scrolls one row up, the
// new bottom row blank in `fillAttr`.
void NextRow(int fillAttr) {
    cursorCol = 1;
    if (++cursorRow > SCREEN_ROWS) {
        ScrollUp(fillAttr);
        cursorRow = SCREEN_ROWS;
    }
}

// How a byte other than a character is taken.  Text (CPuts, CPrintf) only
// knows line ends: a BEL or BS inside a string is a character of the screen
// like any other and shows its glyph, so that text from a file (a menu
// entry's description) can neither ring nor move the cursor.  A single
// character (PutCh) and standard output are the teletype's: BS steps back,
// BEL rings.
enum Controls { LINE_ENDS, TELETYPE };

// One byte as the console writes it.  `keepAttr` is the teletype's way
// (standard output): the cell keeps its colours and a scroll fills with the
// colours under the cursor; otherwise the current attribute is used.
void WriteByte(unsigned char ch, bool keepAttr, Controls controls = TELETYPE) {
    Cell& here = screen[cursorRow - 1][cursorCol - 1];
    int fill = keepAttr ? here.attr : textAttr;
    switch (ch) {
    case '\n': NextRow(fill); return;
    case '\r': cursorCol = 1; return;
    case '\b':
        if (controls == LINE_ENDS) break;
        if (cursorCol > 1) --cursorCol;
        return;
    case '\a':
        if (controls == LINE_ENDS) break;
        CurrentBackend()->Bell();
        return;
    default: break;
    }
    here.ch = ch;
    if (!keepAttr) here.attr = (unsigned char)textAttr;
    if (++cursorCol > SCREEN_COLS) NextRow(fill);
}

bool RectOnScreen(int left, int top, int right, int bottom) {
    return left >= 1 && top >= 1 && right <= SCREEN_COLS && bottom <= SCREEN_ROWS
        && left <= right && top <= bottom;
}

bool CellOnScreen(int col, int row) {
    return col >= 1 && col <= SCREEN_COLS && row >= 1 && row <= SCREEN_ROWS;
}

}  // namespace

void ResetConsoleState() {
    for (int r = 1; r <= SCREEN_ROWS; ++r) BlankRow(r, 1, ATTR_NORMAL);
    cursorCol = cursorRow = 1;
    textAttr = ATTR_NORMAL;
    cursorType = CURSOR_NORMAL;
    spareRow = SCREEN_ROWS;
    inUse = false;
}

// Mode 3 is the only one there is; like the BIOS mode set it clears the
// screen and resets colours and cursor.
void TextMode(int) {
    MarkInUse();
    textAttr = ATTR_NORMAL;
    cursorType = CURSOR_NORMAL;
    ClrScr();
}

void ClrScr() {
    MarkInUse();
    for (int r = 1; r <= SCREEN_ROWS; ++r) BlankRow(r, 1, textAttr);
    cursorCol = cursorRow = 1;
    ClearScreenStdoutLog();
}

void ClrEol() {
    MarkInUse();
    BlankRow(cursorRow, cursorCol, textAttr);
}

void GotoXY(int col, int row) {
    MarkInUse();
    if (!CellOnScreen(col, row)) return;
    cursorCol = col;
    cursorRow = row;
}

int WhereX() { return cursorCol; }
int WhereY() { return cursorRow; }

void TextColor(int colour) { textAttr = (textAttr & 0xF0) | (colour & 0x0F); }
void TextBackground(int colour) { textAttr = (textAttr & 0x8F) | ((colour & 0x07) << 4); }
void TextAttr(int attr) { textAttr = attr & 0xFF; }
int GetTextAttr() { return textAttr; }

void PutCh(int ch) {
    MarkInUse();
    WriteByte((unsigned char)ch, false);
}

// Characters are stored a run at a time, up to a line end or the end of
// the row, as WriteByte would store them one by one.
void CPuts(const char* s) {
    MarkInUse();
    while (*s) {
        if (*s == '\n' || *s == '\r') {
            WriteByte((unsigned char)*s++, false, LINE_ENDS);
            continue;
        }
        Cell* row = screen[cursorRow - 1];
        int col = cursorCol - 1;
        for (; *s && *s != '\n' && *s != '\r' && col < SCREEN_COLS; ++s, ++col)
            row[col] = Cell{(unsigned char)*s, (unsigned char)textAttr};
        cursorCol = col + 1;
        if (cursorCol > SCREEN_COLS) NextRow(textAttr);
    }
}

bool FormatText(std::string* out, const char* fmt, va_list ap) {
    va_list again;
    va_copy(again, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, ap);
    if (n >= 0) {
        out->assign((size_t)n, '\0');
        std::vsnprintf(out->data(), (size_t)n + 1, fmt, again);
    }
    va_end(again);
    return n >= 0;
}

int CPrintf(const char* fmt, ...) {
    std::string text;
    va_list ap;
    va_start(ap, fmt);
    bool ok = FormatText(&text, fmt, ap);
    va_end(ap);
    if (!ok) return -1;
    CPuts(text.c_str());
    return (int)text.size();
}

void ConsoleTtyWrite(const char* data, int len) {
    for (int i = 0; i < len; ++i) WriteByte((unsigned char)data[i], true);
}

int GetText(int left, int top, int right, int bottom, void* buf) {
    if (!RectOnScreen(left, top, right, bottom)) return 0;
    auto* out = static_cast<unsigned char*>(buf);
    size_t width = (size_t)(right - left + 1) * sizeof(Cell);
    for (int r = top; r <= bottom; ++r, out += width)
        std::memcpy(out, &screen[r - 1][left - 1], width);
    return 1;
}

int PutText(int left, int top, int right, int bottom, const void* buf) {
    if (!RectOnScreen(left, top, right, bottom)) return 0;
    MarkInUse();
    auto* in = static_cast<const unsigned char*>(buf);
    size_t width = (size_t)(right - left + 1) * sizeof(Cell);
    for (int r = top; r <= bottom; ++r, in += width)
        std::memcpy(&screen[r - 1][left - 1], in, width);
    return 1;
}

void SetCursorType(int type) {
    MarkInUse();
    cursorType = type == CURSOR_HIDDEN ? CURSOR_HIDDEN : CURSOR_NORMAL;
}

int GetCursorType() { return cursorType; }

void SetSpareRow(int row) {
    if (row >= 1 && row <= SCREEN_ROWS) spareRow = row;
}

int GetSpareRow() { return spareRow; }

bool ConsoleInUse() { return inUse; }

unsigned char ScreenChar(int col, int row) {
    return CellOnScreen(col, row) ? screen[row - 1][col - 1].ch : ' ';
}

unsigned char ScreenAttr(int col, int row) {
    return CellOnScreen(col, row) ? screen[row - 1][col - 1].attr : 0;
}

bool ScreenBehind() { return CurrentBackend()->Behind(); }

void PresentScreen() {
    static TermFrame frame;
    CaptureFrame(frame);
    CurrentBackend()->Present(frame);
}

void CaptureFrame(TermFrame& frame) {
    static_assert((int)FRAME_COLS == (int)SCREEN_COLS && (int)FRAME_ROWS == (int)SCREEN_ROWS, "a frame is the whole screen");
    for (int row = 0; row < SCREEN_ROWS; row++) {
        for (int col = 0; col < SCREEN_COLS; col++) {
            frame.ch[row][col] = screen[row][col].ch;
            frame.attr[row][col] = screen[row][col].attr;
        }
    }
    frame.cursorCol = cursorCol;
    frame.cursorRow = cursorRow;
    frame.cursorVisible = cursorType != CURSOR_HIDDEN;
    frame.spareRow = spareRow;
}

namespace {
// The screen a program finds at start: blank, light grey on black.
struct StartScreen {
    StartScreen() { ResetConsoleState(); }
} startScreen;
}  // namespace
