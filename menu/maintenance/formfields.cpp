// The batch form's table of fields.
#include "menu/maintenance/formfields.h"

#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/maintenance/batchform.h"
#include "menu/maintenance/charsets.h"
#include "menu/maintenance/fieldedit.h"

struct FieldInfo {
    const char* Label;
    int Row;
    int MaxLength;
    const char* CharSet;   // nullptr: the drive set, filled from the configuration
    const char* Note;      // nullptr: the drive note, built from the configuration
};

static const char ARGUMENT_NOTE[] = "Usually there are no spaces in command-line arguments!";
static const char COMMAND_NOTE[] = "This line must be a valid DOS command (with any parameters)";

static const FieldInfo FIELDS[NUM_BATCH_FIELDS] = {
    {"Batch file name     : ", 2, 8, FileNameCharSet, "Do not enter an extension - .BAT is automatic"},
    {"Program description : ", 4, 56, ProgramCharSet,
     "Any spaces entered will be converted into underscores ('_')"},
    {"Program drive       : ", 6, 1, nullptr, nullptr},
    {"Program path        : ", 8, 56, PathCharSet, "The Path must begin AND END with \\, e.g. \\GAMES\\UW2\\"},
    {"Program executable  : ", 10, 8, FileNameCharSet,
     "Do not enter an extension - Menu will not work if it finds one"},
    {"Argument #1         : ", 13, 56, CommandCharSet, ARGUMENT_NOTE},
    {"Argument #2         : ", 14, 56, CommandCharSet, ARGUMENT_NOTE},
    {"Argument #3         : ", 15, 56, CommandCharSet, ARGUMENT_NOTE},
    {"Argument #4         : ", 16, 56, CommandCharSet, ARGUMENT_NOTE},
    {"Pre-execute command : ", 18, 56, CommandCharSet, COMMAND_NOTE},
    {"Post-execute command: ", 20, 56, CommandCharSet, COMMAND_NOTE},
    {"Program Sub-Menu(s) : ", 22, 56, SubMenuCharSet,
     "Separate levels of Sub-Menus with commas, Eg. GAMES,FLIGHT SIMS"},
};


static const FieldInfo* Field(int n) {
    return &FIELDS[n >= 0 && n < NUM_BATCH_FIELDS ? n : 0];
}

int BatchFieldRow(int n) { return Field(n)->Row; }
int BatchFieldMaxLength(int n) { return Field(n)->MaxLength; }
const char* BatchFieldLabel(int n) { return Field(n)->Label; }

const char* BatchFieldCharSet(int n) {
    const char* set = Field(n)->CharSet;
    return set != nullptr ? set : DriveCharSet;
}

void BatchFieldNote(int n, char* note, int size) {
    int room = size - 1 < FIELD_NOTE_ROOM ? size - 1 : FIELD_NOTE_ROOM;
    const char* fixed = Field(n)->Note;
    if (fixed != nullptr) {
        CopyBounded(note, room + 1, fixed);
        return;
    }
    CopyBounded(note, room + 1, "Valid drives are ");
    AppendBounded(note, room + 1, DriveList);
    AppendBounded(note, room + 1, " & X. Menu checks ");
    AppendBounded(note, room + 1, SearchDriveList);
    AppendBounded(note, room + 1, " & X. X includes drives ");
    AppendBounded(note, room + 1, StandardDriveList);
}
