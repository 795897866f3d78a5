// The batch form: twelve fields edited one at a time, validated when Enter
// is pressed in the last one, and brought into their written form when the
// user confirms them.
#include "menu/maintenance/batchform.h"

#include <cstring>

#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/menuscreen.h"
#include "menu/maintenance/fieldedit.h"
#include "menu/maintenance/formfields.h"
#include "platform/console.h"

// Besides the field editor's results: the form goes on being edited.
enum { KEEP_EDITING = -1 };
enum { KEYS_ROW = 25 };

static short EditField(int n) {
    char note[LINE_BUF];
    BatchFieldNote(n, note, sizeof note);
    ShowFieldHelp(note);
    GotoXY(VALUE_COLUMN, BatchFieldRow(n));
    TextColor(15);
    short r = EditString(BatchField[n], BatchFieldMaxLength(n), BatchFieldCharSet(n));
    TextColor(7);
    return r;
}

static bool Answer(const char* question) {
    ShowBar(KEYS_ROW, question);
    return Confirm() == 1;
}

// Trailing commas name no further level: without them the file says the
// same sub-menu as the catalogue stores.
static void TrimTrailingCommas(char* path) {
    size_t n = strlen(path);
    while (n > 0 && path[n - 1] == ',') path[--n] = '\0';
}

// The fields in the form in which the batch file is written.
static void NormaliseFields() {
    static const int upper[] = {BF_NAME, BF_DRIVE, BF_PATH, BF_EXECUTABLE, BF_SUBMENU};
    for (int n : upper) UpperText(BatchField[n]);
    for (char* c = BatchField[BF_DESCRIPTION]; *c; c++)
        if (*c == ' ') *c = '_';
    AppendBounded(BatchField[BF_DRIVE], LINE_BUF, ":");
    TrimTrailingCommas(BatchField[BF_SUBMENU]);
}

short EditBatch(const char* oldName) {
    TextColor(15);
    DisplayBatchForm();
    int n = 0;
    short r;
    do {
        r = EditField(n);
        if (r == EDIT_ACCEPT || r == EDIT_NEXT)
            n = (n + 1) % NUM_BATCH_FIELDS;
        else if (r == EDIT_PREVIOUS)
            n = n == 0 ? NUM_BATCH_FIELDS - 1 : n - 1;
        ClearFieldNote();
        // Only Enter in the last field, which wraps to field 0, validates.
        if (r == EDIT_ACCEPT && n == 0) {
            if (!BatchValid(oldName) || !Answer("Are these values correct [Y/N]? ")) r = KEEP_EDITING;
        }
        if (r == EDIT_ABANDON && !Answer("Do you want to abandon changes to batch file [Y/N]? ")) r = KEEP_EDITING;
    } while (r != EDIT_ABANDON && !(r == EDIT_ACCEPT && n == 0));
    if (r == EDIT_ACCEPT) {
        NormaliseFields();
        ShowBar(KEYS_ROW, "Please wait while files and internal tables are updated....");
    }
    return r;
}
