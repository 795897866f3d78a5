// keytest: draws a screen in colours and code page 437 glyphs and shows the
// BIOS code of every key, so that the terminal tests can read both back.
//   t  swaps the text of rows 10 and 11 (a two-row change)
//   f  changes every cell of the screen, and back (a whole-screen change)
//   e  prints a message on standard output and ends with exit code 1
//   q  ends with exit code 0
//   s  names the blank row 2 the row a short terminal may leave out
//   m  moves rows 12 to 24 (one frame each 25 ms) until the next key
// A mouse event shows as KEY FF00 and, on row 7, what and where it was.
#include <cstdio>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/process.h"

namespace {

int keyCount = 0;
bool swapped = false;
bool filledAlt = false;

void DrawTitle() {
    GotoXY(1, 1);
    TextAttr(0x1F);   // white on blue
    CPuts("\xC9\xCD KEYTEST \xCD\xBB");
    ClrEol();
}

// Row 3: a full block in each of the 16 colours, two columns apiece.
void DrawSwatches() {
    GotoXY(1, 3);
    for (int colour = 0; colour < 16; colour++) {
        TextAttr(colour);
        CPuts("\xDB\xDB");
    }
    GotoXY(1, 4);
    TextAttr(0x4F);   // white on red
    CPuts("WHITE ON RED");
    TextAttr(0x07);
}

void DrawSwapRows() {
    const char* a = "ROW TEN   aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";
    const char* b = "ROW ELEVEN bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb";
    GotoXY(1, 10);
    TextAttr(swapped ? 0x4F : 0x1F);
    CPuts(swapped ? b : a);
    GotoXY(1, 11);
    TextAttr(swapped ? 0x1F : 0x4F);
    CPuts(swapped ? a : b);
    TextAttr(0x07);
}

// Rows 12-25 filled with one letter per row.
void DrawFill() {
    for (int row = 12; row <= SCREEN_ROWS; row++) {
        GotoXY(1, row);
        TextAttr(0x07);
        for (int col = 1; col <= SCREEN_COLS; col++) {
            if (row == SCREEN_ROWS && col == SCREEN_COLS) break;   // no scroll
            PutCh('A' + row - 12);
        }
    }
}

// Every cell different from the usual screen: a whole-screen change.
void DrawAlternate() {
    for (int row = 1; row <= SCREEN_ROWS; row++) {
        GotoXY(1, row);
        TextAttr(0x10 * (row % 8) + 15 - row % 8);
        for (int col = 1; col <= SCREEN_COLS; col++) {
            if (row == SCREEN_ROWS && col == SCREEN_COLS) break;
            PutCh('a' + row);
        }
    }
    TextAttr(0x07);
}

void DrawScreen() {
    ClrScr();
    DrawTitle();
    DrawSwatches();
    DrawSwapRows();
    DrawFill();
}

void ShowKey(int code) {
    keyCount++;
    GotoXY(1, 6);
    TextAttr(0x0E);   // yellow on black
    CPrintf("KEY %04X #%d", code & 0xFFFF, keyCount);
    ClrEol();
    TextAttr(0x07);
}

void ShowMouse() {
    MouseEvent m = LastMouse();
    GotoXY(1, 7);
    TextAttr(0x0E);
    CPrintf("MOUSE %d %d %d,%d", m.action, m.button, m.col, m.row);
    ClrEol();
    TextAttr(0x07);
}

// Rows 12 to 24 move by one column a frame, as a screen saver's do.
void Animate() {
    int frame = 0;
    long long due = 0;
    do {
        for (int row = 12; row < SCREEN_ROWS; row++) {
            GotoXY(1, row);
            for (int col = 0; col < SCREEN_COLS; col++) PutCh("0123456789abcdefghijklmnopqrstuvwxyz"[(col + row + frame) % 36]);
        }
        frame++;
        due = due == 0 ? MillisNow() + 25 : due + 25;
        if (due < MillisNow()) due = MillisNow();
    } while (!KeyWaitUntil(due));
}

void HandleKey(int code) {
    if (code == KEY_MOUSE) ShowMouse();
    switch (code & 0xFF) {
    case 'q': ExitProgram(0);
    case 'e':
        GotoXY(1, 8);
        StdPrintf("Cannot create X:\\KEYTEST.DAT\n");
        ExitProgram(1);
    case 't':
        swapped = !swapped;
        DrawSwapRows();
        break;
    case 's':
        SetSpareRow(2);
        break;
    case 'm':
        Animate();
        DrawFill();
        break;
    case 'f':
        filledAlt = !filledAlt;
        if (filledAlt) DrawAlternate();
        else DrawScreen();
        break;
    default:
        break;
    }
    ShowKey(code);
}

}  // namespace

int main(int argc, char** argv) {
    PlatformStart(argc, argv);
    TextMode(3);
    SetCursorType(CURSOR_HIDDEN);
    DrawScreen();
    GotoXY(1, 6);
    CPuts("READY");
    for (;;) {
        if (!KeyWait(1000)) continue;
        HandleKey(BiosKey());
    }
}
