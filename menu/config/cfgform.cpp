// The configuration form: five fields edited one at a time, each drive
// list restricted to the letters of the list above it, checked as a whole
// and confirmed; an accepted form is stored, written and followed up at
// once (RUNPROG.BAT, the catalogue), an abandoned one changes nothing.
#include "menu/config/cfgform.h"

#include <cstring>

#include "menu/catalogue/scan.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/config/runprog.h"
#include "menu/display/menuscreen.h"
#include "menu/maintenance/charsets.h"
#include "menu/maintenance/fieldedit.h"
#include "platform/console.h"
#include "platform/drives.h"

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
static short EditCfgField(int field) {
    char set[LINE_BUF];
    char note[LINE_BUF];
    BuildFieldSet(field, set, note);
    ShowFieldHelp(note);
    GotoXY(VALUE_COL, FieldRow(field));
    TextColor(15);
    short result = EditString(CfgField[field], MAX_LENGTH[field], set);
    UpperText(CfgField[field]);
    TextColor(7);
    return result;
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

short EditConfigFile() {
    LoadCfgFields();
    char oldStandard[LINE_BUF];
    CopyBounded(oldStandard, sizeof oldStandard, StandardDriveList);
    char oldFlag = OmitAbsentPrograms[0];
    TextColor(15);
    DisplayCfgForm();
    TextColor(7);
    int field = 0;
    for (;;) {
        short result = EditCfgField(field);
        if (result == EDIT_ACCEPT || result == EDIT_NEXT) field = (field + 1) % CFG_FIELDS;
        if (result == EDIT_PREVIOUS) field = (field + CFG_FIELDS - 1) % CFG_FIELDS;
        ClearFieldNote();
        if (result == EDIT_ACCEPT && field == 0 && CfgFormAccepted()) break;
        if (result == EDIT_ABANDON &&
            Ask("Do you want to abandon changes to the configuration file [Y/N]? "))
            return 1;
    }
    FollowUpCfgForm(oldStandard, oldFlag);
    return 0;
}
