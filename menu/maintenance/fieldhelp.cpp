// The rows around the field being edited, the same in both forms: the key
// line on row 25, row 23 cleared for the validation's second warning, and
// the field's note on row 24.
#include "menu/display/menuscreen.h"
#include "menu/maintenance/fieldedit.h"
#include "platform/console.h"

enum { WARNING_ROW = 23, NOTE_ROW = 24, KEY_ROW = 25 };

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
