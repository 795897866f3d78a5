// The configuration form: five fields edited one at a time, each drive
// list restricted to the letters of the list above it, checked as a whole
// and confirmed; an accepted form is stored, written and followed up at
// once (RUNPROG.BAT, the catalogue), an abandoned one changes nothing.
// DOSPILOT.CFG is read here too, since a missing file is made with the form.
#include "menu/maintenance/cfgform.h"

#include <cstring>

#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/config/runprog.h"
#include "menu/maintenance/scan.h"
#include "menu/screentools/charsets.h"
#include "menu/screentools/fieldedit.h"
#include "menu/screentools/screentools.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/process.h"

char CfgField[CFG_FIELDS][LINE_BUF];

enum { LABEL_COL = 2, VALUE_COL = 24, FIRST_ROW = 3, ROW_STEP = 3 };

static const char* const LABEL[CFG_FIELDS] = {
    "Batch file path     : ", "All allowed drives  : ", "Drives to search    : ",
    "Drives covered by X : ", "Omit absent programs: ",
};
static const int MAX_LENGTH[CFG_FIELDS] = {56, 23, 23, 23, 1};

static int FieldRow(int field) { return FIRST_ROW + ROW_STEP * field; }

void DisplayCfgForm() {
    int valueAttr = GetTextAttr();
    for (int i = 0; i < CFG_FIELDS; i++) {
        GotoXY(LABEL_COL, FieldRow(i));
        TextColor(7);
        CPuts(LABEL[i]);
        TextAttr(valueAttr);
        CPuts(CfgField[i]);
        ClrEol();
    }
}

// The string steps used on the drive lists.
void ExpandString(char* s) {
    UpperText(s);
    char lower[LINE_BUF];
    CopyBounded(lower, sizeof lower, s);
    LowerText(lower);
    AppendBounded(s, LINE_BUF, lower);
}

void RemoveDupChars(char* s) {
    int kept = 0;
    for (int i = 0; s[i] != '\0'; i++) {
        if (memchr(s, s[i], (size_t)kept) == nullptr) s[kept++] = s[i];
    }
    s[kept] = '\0';
}

// head + list + tail; a list too long for the row is shortened with "..."
// so that the words around it stay readable.
static void FormListNote(char* note, const char* head, const char* list, const char* tail) {
    int room = FIELD_NOTE_ROOM - (int)strlen(head) - (int)strlen(tail);
    CopyBounded(note, LINE_BUF, head);
    if ((int)strlen(list) <= room) {
        AppendBounded(note, LINE_BUF, list);
    } else {
        AppendBounded(note, LINE_BUF, list, room - 3);
        AppendBounded(note, LINE_BUF, "...");
    }
    AppendBounded(note, LINE_BUF, tail);
}

// The letters of a list as a character set in both cases.  Repeats are
// dropped first: only membership counts, and a long hand-edited list then
// still fits the buffer twice.
static void LettersOf(char* set, const char* list) {
    CopyBounded(set, LINE_BUF, list);
    UpperText(set);
    RemoveDupChars(set);
    ExpandString(set);
}

// The drives the system has: the first N letters, N the number of
// logical drives (at most the 26 there are).
static void SystemDrives(char* letters) {
    int n = NumLogicalDrives();
    if (n < 0) n = 0;
    CopyBounded(letters, LINE_BUF, DriveLetters, n);
}

static void BuildFieldSet(int field, char* set, char* note) {
    char letters[LINE_BUF];
    switch (field) {
    case 0:
        CopyBounded(set, LINE_BUF, BatchPathCharSet);
        CopyBounded(note, LINE_BUF, "The Path must begin AND END with \\, e.g C:\\BATCH\\");
        return;
    case 1:
        SystemDrives(letters);
        FormListNote(note, "Select from the legal system drives, ie. ", letters, "");
        LettersOf(set, letters);
        return;
    case 2:
        FormListNote(note, "Any subset of the Full Drive List (", CfgField[1], ") is allowed");
        LettersOf(set, CfgField[1]);
        return;
    case 3:
        FormListNote(note, "Any subset of the Search Drive List (", CfgField[2], ") is allowed");
        LettersOf(set, CfgField[2]);
        return;
    default:
        CopyBounded(set, LINE_BUF, "yYnN");
        CopyBounded(note, LINE_BUF, "Y or N; If Y, Refreshing Menu only displays programs found on drives");
        return;
    }
}

// Key line, note, and the field itself; the field's text in upper case
// whatever was typed.
static short EditCfgField(int field, int* position) {
    char set[LINE_BUF];
    char note[LINE_BUF];
    BuildFieldSet(field, set, note);
    ShowFieldHelp(note);
    GotoXY(VALUE_COL, FieldRow(field));
    TextColor(15);
    short result = EditStringAt(CfgField[field], MAX_LENGTH[field], set, position);
    UpperText(CfgField[field]);
    TextColor(7);
    return result;
}

// The first empty or badly ended field, in the order of the form.
static const char* CfgProblem() {
    const char* path = CfgField[0];
    if (path[0] == '\0') return "You must enter a Batch File Path!";
    if (path[strlen(path) - 1] != '\\') return "The batch file path must end with '\\'";
    if (CfgField[1][0] == '\0') return "You must enter a Full Drive List!";
    if (CfgField[2][0] == '\0') return "You must enter a Search Drive List!";
    if (CfgField[3][0] == '\0') return "You must enter a Default Drive List!";
    // Typing gives only Y or N; another flag can only come from a
    // hand-edited file, and the form stores none but these two.
    if (strcmp(CfgField[4], "Y") != 0 && strcmp(CfgField[4], "N") != 0)
        return "You must answer 'Y' or 'N' to 'Omit Absent Programs'!";
    return nullptr;
}

short CfgValid() {
    const char* problem = CfgProblem();
    if (problem == nullptr) return 1;
    BatchError(problem);
    return 0;
}

static short Ask(const char* question) {
    ShowBar(25, question);
    return Confirm();
}

// Enter on the last field: the lists without repeats, shown as they will
// be stored, checked and confirmed.
static short CfgFormAccepted() {
    for (int i = 1; i <= 3; i++) RemoveDupChars(CfgField[i]);
    TextColor(15);
    DisplayCfgForm();
    TextColor(7);
    if (!CfgValid()) return 0;
    return Ask("Are these values correct [Y/N]? ");
}

static void LoadCfgFields() {
    CopyBounded(CfgField[0], LINE_BUF, PathToBatch);
    CopyBounded(CfgField[1], LINE_BUF, DriveList);
    CopyBounded(CfgField[2], LINE_BUF, SearchDriveList);
    CopyBounded(CfgField[3], LINE_BUF, StandardDriveList);
    CopyBounded(CfgField[4], LINE_BUF, OmitAbsentPrograms);
}

static void StoreCfgFields() {
    CopyBounded(PathToBatch, sizeof PathToBatch, CfgField[0]);
    CopyBounded(DriveList, sizeof DriveList, CfgField[1]);
    CopyBounded(SearchDriveList, sizeof SearchDriveList, CfgField[2]);
    CopyBounded(StandardDriveList, sizeof StandardDriveList, CfgField[3]);
    CopyBounded(OmitAbsentPrograms, sizeof OmitAbsentPrograms, CfgField[4]);
}

// Everything that depends on the configuration follows it at once.
static void FollowUpCfgForm(const char* oldStandard, char oldFlag) {
    StoreCfgFields();
    WriteConfigFile();
    DeriveDriveCharSet();
    if (strcmp(StandardDriveList, oldStandard) != 0)
        WriteRunProg();
    else
        RenewRunProg();   // a new batch directory may have none yet
    if (OmitAbsentPrograms[0] != oldFlag && RefreshFlag == 0) {
        RefreshFlag = 1;
        RefreshMenuList();
        RefreshFlag = 0;
    }
}

// Row 2, between the title and the first field, is the one a terminal of
// 24 rows leaves out.
short EditConfigFile() {
    SetSpareRow(2);
    LoadCfgFields();
    char oldStandard[LINE_BUF];
    CopyBounded(oldStandard, sizeof oldStandard, StandardDriveList);
    char oldFlag = OmitAbsentPrograms[0];
    TextColor(15);
    DisplayCfgForm();
    TextColor(7);
    int field = 0, position = 0;
    for (;;) {
        short result = EditCfgField(field, &position);
        if (result == EDIT_ACCEPT || result == EDIT_NEXT) field = (field + 1) % CFG_FIELDS;
        if (result == EDIT_PREVIOUS) field = (field + CFG_FIELDS - 1) % CFG_FIELDS;
        if (result == EDIT_CLICKED)
            field = FieldOfClick(field, CFG_FIELDS, FieldRow, VALUE_COL, &position);
        else
            position = 0;
        ClearFieldNote();
        if (result == EDIT_ACCEPT && field == 0 && CfgFormAccepted()) break;
        if (result == EDIT_ABANDON &&
            Ask("Do you want to abandon changes to the configuration file [Y/N]? "))
            return 1;
    }
    FollowUpCfgForm(oldStandard, oldFlag);
    return 0;
}

static void CreateConfigFromDefaults() {
    SetDefaultConfig();
    ClrScr();
    ShowBar(1, "Create a new system configuration file, based on default values");
    if (EditConfigFile() != 0) {
        StdPrintf("\nError: Unable to function without a valid configuration file.\n");
        ExitProgram(1);
    }
}

void ReadConfigFile() {
    if (!LoadConfigFile()) CreateConfigFromDefaults();
    DeriveDriveCharSet();
}
