// What both deletions share: the yes/no question asked before anything
// goes, and the lists brought up to date afterwards.
#include <cstring>

#include "menu/catalogue/menufile.h"
#include "menu/common/textbuf.h"
#include "menu/display/infoline.h"
#include "menu/display/menuscreen.h"
#include "menu/maintenance/deletion.h"
#include "menu/maintenance/maintenance.h"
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

short DropDeletedItem(int index) {
    RemoveDisplayedItem(index, "");
    CheckStillFound();
    RebuildAndClimb();
    WriteItemList();
    SetupInfoLine();
    return 1;
}
