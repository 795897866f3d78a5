// The yes/no question and the error line of the forms.
#include <cstdio>

#include "menu/common/textbuf.h"
#include "menu/display/menuscreen.h"
#include "menu/display/saver.h"
#include "menu/maintenance/fieldedit.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

enum { ERROR_ROW = 25, ERROR_PAUSE_MS = 2500 };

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
        if (TimeNow - LastUsed > IDLE_SECONDS) {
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
