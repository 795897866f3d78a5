// Text console: a virtual 80x25 screen of character/attribute cells.
//
// All drawing works on the virtual screen; the active backend (terminal
// presenter or headless) shows it.  Columns and rows are 1-based, as on the
// DOS console.  Characters are code page 437 bytes.  An attribute is
// background * 16 + foreground, colours numbered as in the DOS palette
// (0 black, 1 blue, 4 red, 7 light grey, 15 white).
#pragma once

enum { SCREEN_COLS = 80, SCREEN_ROWS = 25 };
enum { CURSOR_HIDDEN = 0, CURSOR_NORMAL = 1 };

void TextMode(int mode);                // mode 3: 80x25 colour; activates the screen
void ClrScr();                          // fill with blanks in the current attribute, cursor to 1,1
void ClrEol();                          // blanks from the cursor to column 80 of its row
void GotoXY(int col, int row);          // ignored when outside 1..80 / 1..25
int WhereX();
int WhereY();
void TextColor(int colour);             // foreground 0..15
void TextBackground(int colour);        // background 0..7
void TextAttr(int attr);                // the whole attribute byte
int GetTextAttr();
void PutCh(int ch);                     // one byte at the cursor; \n, \r, \b, \a handled as TTY
// A string at the cursor, running on past column 80.  Only \n and \r move
// the cursor; every other byte, BEL and BS included, shows its glyph.
void CPuts(const char* s);
int CPrintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Copy the cells of the rectangle (inclusive, 1-based) out to buf / back from
// buf: two bytes a cell (character, attribute), row by row.  Return 1, or 0
// for a rectangle outside the screen.
int GetText(int left, int top, int right, int bottom, void* buf);
int PutText(int left, int top, int right, int bottom, const void* buf);
void SetCursorType(int type);           // CURSOR_HIDDEN or CURSOR_NORMAL
int GetCursorType();

// A terminal of only 24 rows shows the screen without one of its rows: the
// one named here, 1 to 25 (25 at start).  Each screen names a row it leaves
// blank, so that everything it shows is seen; the rows below it move up.
void SetSpareRow(int row);
int GetSpareRow();

// The terminal has not yet been shown the screen as it was last shown
// (every wait shows it): it is behind, over a slow link.  A screen that
// moves by itself takes its next step only once it is not, so that each
// frame the terminal gets is one step on from the one before.
bool ScreenBehind();

// The console is "in use" once any drawing operation above has run; from
// then on standard output of StdPrintf lands at the cursor (see process.h).
bool ConsoleInUse();

// Read back one cell (1-based); used by the backends and by tests.
unsigned char ScreenChar(int col, int row);
unsigned char ScreenAttr(int col, int row);
