// The rows that the screens share: the white on blue bars, the yes/no
// question and the error line on row 25, and the rows around a field of
// either form; with them the beep.
#include <cstdio>

#include "menu/common/textbuf.h"
#include "menu/screentools/saver.h"
#include "menu/screentools/screentools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

enum { WARNING_ROW = 23, NOTE_ROW = 24, ERROR_ROW = 25, KEY_ROW = 25, ERROR_PAUSE_MS = 2500 };

void Beep() {
    Sound(750);
    Delay(200);
    NoSound();
}

void ShowBar(int row, const char* text) {
    GotoXY(1, row);
    TextColor(15);
    TextBackground(1);
    CPuts(text);
    ClrEol();
    TextColor(7);
    TextBackground(0);
}

// A function or cursor key arrives as a zero and then its scan code; the
// scan code is read away here so that it is never taken for an answer
// (Shift-F6 would otherwise say Y, Alt-F7 N).
static int ReadAnswerChar() {
    int ch = GetCh();
    if (ch == 0) {
        GetCh();
        return 0;
    }
    return (unsigned char)UpperChar((char)ch);
}

short Confirm() {
    LastUsed = CalendarNow();
    short answer = 0;
    int ch = 0;
    while (ch != 'Y' && ch != 'N') {
        if (KbHit()) {
            ch = ReadAnswerChar();
            if (ch == 'N') answer = 0;
            if (ch == 'Y') answer = 1;
            LastUsed = CalendarNow();
            continue;
        }
        TimeNow = CalendarNow();
        if (TimeForSaver(TimeNow - LastUsed, true)) {
            SetCursorType(CURSOR_HIDDEN);
            ScreenSaver();
            SetCursorType(CURSOR_NORMAL);
            LastUsed = CalendarNow();
        } else {
            FormIdleWait();
        }
    }
    return answer;
}

void BatchError(const char* message) {
    GotoXY(1, ERROR_ROW);
    TextBackground(4);
    TextColor(15);
    // Cut to 79 characters: a character in column 80 of the last row
    // would move the cursor below it and scroll the whole form up.
    char text[SCREEN_COLS];
    snprintf(text, sizeof text, "ERROR : %s", message);
    CPuts(text);
    ClrEol();
    TextColor(7);
    TextBackground(0);
    Beep();
    Delay(ERROR_PAUSE_MS);
}

// The rows around the field being edited, the same in both forms: the key
// line on row 25, row 23 cleared for the validation's second warning, and
// the field's note on row 24.
static const char KEY_LINE[] =
    "<ENTER> Accept, <TAB>/Shift<TAB> Next/Previous field, <ESCAPE> Abandon changes";

void ShowFieldHelp(const char* note) {
    ShowBar(KEY_ROW, KEY_LINE);
    GotoXY(1, WARNING_ROW);
    ClrEol();
    GotoXY(1, NOTE_ROW);
    CPuts("NOTES:  ");
    CPuts(note);
    ClrEol();
}

void ClearFieldNote() {
    GotoXY(1, NOTE_ROW);
    ClrEol();
}
