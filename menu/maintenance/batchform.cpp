// The batch form: twelve fields edited one at a time, validated when Enter
// is pressed in the last one, and brought into their written form when the
// user confirms them; then written as a RunProg batch file.
#include "menu/maintenance/batchform.h"

#include <cerrno>
#include <cstring>

#include "menu/catalogue/presence.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/screentools/charsets.h"
#include "menu/screentools/fieldedit.h"
#include "menu/screentools/screentools.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/process.h"

char BatchField[NUM_BATCH_FIELDS][LINE_BUF];

// The table of fields.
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

// The labels and current values.
static void ShowField(int n) {
    GotoXY(LABEL_COLUMN, BatchFieldRow(n));
    TextColor(7);
    CPuts(BatchFieldLabel(n));
    TextColor(15);
    CPuts(BatchField[n]);
}

void DisplayBatchForm() {
    for (int n = 0; n < NUM_BATCH_FIELDS; n++) ShowField(n);
    GotoXY(LABEL_COLUMN, 12);
    TextColor(7);
    CPuts("Arguments passed to the executable by the batch file:");
}

// Besides the field editor's results: the form goes on being edited.
enum { KEEP_EDITING = -1 };
enum { KEYS_ROW = 25 };

static short EditField(int n, int* position) {
    char note[LINE_BUF];
    BatchFieldNote(n, note, sizeof note);
    ShowFieldHelp(note);
    GotoXY(VALUE_COLUMN, BatchFieldRow(n));
    TextColor(15);
    short r = EditStringAt(BatchField[n], BatchFieldMaxLength(n), BatchFieldCharSet(n), position);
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

void NormaliseBatchField(int n, char* value, int size) {
    switch (n) {
    case BF_NAME: case BF_PATH: case BF_EXECUTABLE: UpperText(value); break;
    case BF_SUBMENU:
        UpperText(value);
        TrimTrailingCommas(value);
        break;
    case BF_DESCRIPTION:
        for (char* c = value; *c; c++)
            if (*c == ' ') *c = '_';
        break;
    case BF_DRIVE:
        UpperText(value);
        AppendBounded(value, size, ":");
        break;
    default: break;
    }
}

// The fields in the form in which the batch file is written.
static void NormaliseFields() {
    for (int n = 0; n < NUM_BATCH_FIELDS; n++) NormaliseBatchField(n, BatchField[n], LINE_BUF);
}

// Row 3, between the first two fields, is the one a terminal of 24 rows
// leaves out: every other row may hold a field, a warning, the note or the
// keys.
short EditBatch(const char* oldName) {
    SetSpareRow(3);
    TextColor(15);
    DisplayBatchForm();
    int n = 0, position = 0;
    short r;
    do {
        r = EditField(n, &position);
        if (r == EDIT_ACCEPT || r == EDIT_NEXT)
            n = (n + 1) % NUM_BATCH_FIELDS;
        else if (r == EDIT_PREVIOUS)
            n = n == 0 ? NUM_BATCH_FIELDS - 1 : n - 1;
        if (r == EDIT_CLICKED)
            n = FieldOfClick(n, NUM_BATCH_FIELDS, BatchFieldRow, VALUE_COLUMN, &position);
        else
            position = 0;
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

// Validation of the form, and its two warnings, which never refuse.
// Whether the sub-menu field has more than ten levels, split as the menu
// splits its own position, which is put back afterwards.
static bool TooManyLevels(const char* path) {
    char saved[LINE_BUF];
    CopyBounded(saved, sizeof saved, CurrentSubMenu);
    CopyBounded(CurrentSubMenu, sizeof CurrentSubMenu, path);
    bool tooMany = SplitCurrentSubMenu() == 1;
    CopyBounded(CurrentSubMenu, sizeof CurrentSubMenu, saved);
    SplitCurrentSubMenu();
    return tooMany;
}

// The batch files of the system itself, in the batch directory beside the
// RunProg files: a RunProg file of one of these names would replace it
// (with RUNPROG every choice would then call itself until the interpreter
// gives up).
static const char* const SystemBatchNames[] = {"RUNPROG", "EXECUTE", "LASTCHCE", "MENU", "SAVEDIR"};

static const char* SystemNameProblem(const char* name) {
    static char message[LINE_BUF];
    for (const char* own : SystemBatchNames) {
        if (CompareNoCase(name, own) != 0) continue;
        CopyBounded(message, sizeof message, own);
        AppendBounded(message, sizeof message, ".BAT is the menu system's own file: choose another name!");
        return message;
    }
    return nullptr;
}

// The first failed test's message, or nullptr when every test passes.
static const char* FirstProblem() {
    const char* path = BatchField[BF_PATH];
    size_t pathLen = strlen(path);
    if (BatchField[BF_NAME][0] == '\0') return "You must enter a batch file name!";
    if (const char* problem = SystemNameProblem(BatchField[BF_NAME])) return problem;
    if (BatchField[BF_DESCRIPTION][0] == '\0') return "You must enter a program description!";
    if (BatchField[BF_DRIVE][0] == '\0') return "You must enter a drive letter!";
    if (pathLen == 0) return "You must enter a program path!";
    if (path[0] != '\\') return "The program path must begin with '\\'";
    if (path[pathLen - 1] != '\\') return "The program path must end with '\\'";
    if (BatchField[BF_EXECUTABLE][0] == '\0') return "You must enter an executable file name!";
    if (TooManyLevels(BatchField[BF_SUBMENU])) return "There can be no more than 10 levels of sub-menu!";
    return nullptr;
}

static void ShowWarning(const char* text) {
    TextColor(15);
    TextBackground(4);
    CPuts(text);
    ClrEol();
    TextColor(7);
    TextBackground(0);
    Beep();
}

static void WarnIfExecutableMissing() {
    char drive[3] = {BatchField[BF_DRIVE][0], ':', '\0'};
    GotoXY(1, 24);
    if (ProgramFound(drive, BatchField[BF_PATH], BatchField[BF_EXECUTABLE])) return;
    ShowWarning("WARNING! Executable not found in specified path");
    GotoXY(1, 23);
}

// "WARNING! NAME already exists" within 79 columns: with a long batch path
// the text would run on into the row below, where the other warning stands
// (and a character in column 80 moves the cursor there).  The front of the
// name gives way to "..." so that the file's own name and the words after
// it stay.
static void FormNameWarning(char* text, int size, const char* name) {
    static const char HEAD[] = "WARNING! ";
    static const char TAIL[] = " already exists";
    enum { ROOM = SCREEN_COLS - 1 - (int)(sizeof HEAD - 1) - (int)(sizeof TAIL - 1) };
    int len = (int)strlen(name);
    CopyBounded(text, size, HEAD);
    if (len > ROOM) {
        AppendBounded(text, size, "...");
        name += len - (ROOM - 3);
    }
    AppendBounded(text, size, name);
    AppendBounded(text, size, TAIL);
}

// Only a new name can clash with another file: the file's own name,
// unchanged, is never reported.
static void WarnIfNameTaken(const char* oldName) {
    if (CompareNoCase(BatchField[BF_NAME], oldName) == 0) return;
    char name[LINE_BUF];
    if (!JoinBounded(name, sizeof name, PathToBatch, BatchField[BF_NAME]) ||
        !AppendBounded(name, sizeof name, ".BAT"))
        return;
    UpperText(name);
    if (!SpecificFileFound(name)) return;
    char text[SCREEN_COLS];
    FormNameWarning(text, sizeof text, name);
    ShowWarning(text);
}

short BatchValid(const char* oldName) {
    const char* problem = FirstProblem();
    if (problem != nullptr) {
        BatchError(problem);
        return 0;
    }
    WarnIfExecutableMissing();
    WarnIfNameTaken(oldName);
    return 1;
}

// Writing the RunProg batch file from the accepted form.
// Fields 1 to 8: description, drive, path, executable, four arguments.
static const int LAST_CALL_FIELD = 8;

// The lines of the file, then closed: 0, or the errno of the failure.
static int WriteBatchLines(DosFile* f) {
    if (f == nullptr) return errno != 0 ? errno : EIO;
    FPuts("@ECHO OFF\n", f);
    if (BatchField[BF_SUBMENU][0] != '\0') FPrintf(f, "REM Sub-Menu: %s\n", BatchField[BF_SUBMENU]);
    if (BatchField[BF_PRE][0] != '\0') FPrintf(f, "%s\n", BatchField[BF_PRE]);
    // Every field of the call line is written, an empty one too, so that
    // each missing argument leaves its space.  The last line has no line
    // end after it.
    FPuts("CALL RUNPROG", f);
    for (int i = BF_DESCRIPTION; i <= LAST_CALL_FIELD; i++) FPrintf(f, " %s", BatchField[i]);
    if (BatchField[BF_POST][0] != '\0') FPrintf(f, "\n%s", BatchField[BF_POST]);
    if (FClose(f) != 0) return errno != 0 ? errno : EIO;
    return 0;
}

// A name too long for a line buffer is never cut into the name of some
// other file: it counts as a file that cannot be created.
static bool BatchFileName(char* name, int size) {
    return JoinBounded(name, size, PathToBatch, BatchField[BF_NAME]) && AppendBounded(name, size, ".BAT");
}

// The file is replaced whole, so a failure at any point leaves the old file
// as it was.
int WriteBatchFile(char* name, int size) {
    if (!BatchFileName(name, size)) return ENAMETOOLONG;
    return WriteBatchLines(FOpen(name, "wt"));
}

int WriteNewBatchFile(char* name, int size) {
    if (!BatchFileName(name, size)) return ENAMETOOLONG;
    return WriteBatchLines(FOpenNew(name));
}

// The form's file: a failure ends the program rather than pass for a
// written file.
void WriteBatch() {
    char name[LINE_BUF];
    if (WriteBatchFile(name, sizeof name) != 0) {
        StdPrintf("Cannot create %s%s.BAT\n", PathToBatch, BatchField[BF_NAME]);
        ExitProgram(1);
    }
    SetupInfoLine();
}
