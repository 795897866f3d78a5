// The yes/no question both deletions ask before they delete anything.
#include <cstring>

#include "menu/common/textbuf.h"
#include "menu/display/menuscreen.h"
#include "menu/maintenance/deletion.h"
#include "platform/console.h"

void AskDeletion(const char* before, const char* name, const char* after) {
    char question[SCREEN_COLS];                  // at most 79 characters
    int room = (int)sizeof question - 1 - (int)strlen(before) - (int)strlen(after);
    CopyBounded(question, sizeof question, before);
    AppendBounded(question, sizeof question, name, room);
    AppendBounded(question, sizeof question, after);
    GotoXY(1, SCREEN_ROWS);
    TextColor(15);
    TextBackground(4);
    CPuts(question);
    ClrEol();
    TextColor(7);
    TextBackground(0);
    Beep();
}
