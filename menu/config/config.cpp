// DOSPILOT.CFG: the batch directory, the three drive lists and the
// omit-absent flag, read once at start and written by the configuration form.
#include "menu/config/config.h"

#include <cstring>

#include "menu/common/textbuf.h"
#include "platform/files.h"
#include "platform/process.h"

char PathToBatch[LINE_BUF] = "";
char DriveList[LINE_BUF] = "";
char SearchDriveList[LINE_BUF] = "";
char StandardDriveList[LINE_BUF] = "";
char OmitAbsentPrograms[2] = "";
char DriveCharSet[LINE_BUF] = "";

// A file name of the batch directory is formed by appending an 8.3 name
// (12 characters) to the batch path, so a longer path could never name a
// whole file.  Such a path is refused rather than cut: a cut path would
// quietly point at some other directory.
enum { MAX_BATCH_PATH = LINE_BUF - 1 - 12 };
// DriveCharSet holds the list twice and "xX"; a full list is cut to what fits.
enum { MAX_DRIVE_LIST = (LINE_BUF - 1 - 2) / 2 };

// A program directory too long for the whole name is no place for the
// file: cut, the name could be that of the program itself (DOSPILOT),
// which would be read as the configuration and replaced by it.  The
// message names the file in full.
static void ConfigFileName(char* name, int size, const char* failure) {
    if (JoinBounded(name, size, ProgramPath, "DOSPILOT.CFG")) return;
    StdPrintf(failure, ProgramPath);
    ExitProgram(1);
}

void SetDefaultConfig() {
    CopyBounded(DriveList, sizeof DriveList, "ABCD");
    CopyBounded(SearchDriveList, sizeof SearchDriveList, "CD");
    CopyBounded(StandardDriveList, sizeof StandardDriveList, "CD");
    CopyBounded(OmitAbsentPrograms, sizeof OmitAbsentPrograms, "Y");
    CopyBounded(PathToBatch, sizeof PathToBatch, "C:\\BATCH\\");
}

void DeriveDriveCharSet() {
    char full[LINE_BUF];
    CopyBounded(full, MAX_DRIVE_LIST + 1, DriveList);
    CopyBounded(DriveCharSet, sizeof DriveCharSet, full);
    LowerText(DriveCharSet);
    AppendBounded(DriveCharSet, sizeof DriveCharSet, full);
    AppendBounded(DriveCharSet, sizeof DriveCharSet, "xX");
}

[[noreturn]] static void ConfigReadError(DosFile* f, const char* what, const char* name) {
    StdPrintf("\nError reading %s from %s\n", what, name);
    FClose(f);
    ExitProgram(1);
}

// The rest of a line longer than its buffer belongs to no value: each
// line of the file stays its own value.
static void SkipRestOfLine(DosFile* f) {
    int c;
    do c = FGetC(f);
    while (c != '\n' && c != -1);
}

// One value line: at most 81 characters, its line feed removed, upper case.
static void ReadConfigLine(DosFile* f, char* value, const char* what, const char* name) {
    if (FGets(value, LINE_BUF, f) == nullptr) ConfigReadError(f, what, name);
    size_t len = strlen(value);
    if (len == 0 || value[len - 1] != '\n') SkipRestOfLine(f);
    StripLineFeed(value);
    UpperText(value);
}

static void ReadConfigValues(DosFile* f, const char* name) {
    ReadConfigLine(f, PathToBatch, "BATCH PATH", name);
    ReadConfigLine(f, DriveList, "LIST OF ALLOWED DRIVES", name);
    ReadConfigLine(f, SearchDriveList, "LIST OF SEARCHED DRIVES", name);
    ReadConfigLine(f, StandardDriveList, "LIST OF DEFAULT DRIVES", name);
    // Only the flag character itself: "Yes" reads as Y.
    if (FGets(OmitAbsentPrograms, sizeof OmitAbsentPrograms, f) == nullptr)
        ConfigReadError(f, "OMIT ABSENT PROGRAMS flag", name);
    UpperText(OmitAbsentPrograms);
}

// File names of the batch directory are the path and the name side by
// side, so a hand-edited path without its closing backslash would put
// LASTCHCE.BAT and the rest beside the directory (C:\BATCHLASTCHCE.BAT).
// The form never stores such a path; one from the file gets its backslash.
static void EndBatchPath() {
    size_t len = strlen(PathToBatch);
    if (len > 0 && PathToBatch[len - 1] != '\\')
        AppendBounded(PathToBatch, sizeof PathToBatch, "\\");
}

// Values of a hand-edited file that do not fit where they are used.
static void CheckConfigValues(DosFile* f, const char* name) {
    EndBatchPath();
    if (strlen(PathToBatch) > MAX_BATCH_PATH) {
        StdPrintf("\nError: BATCH PATH in %s is longer than %d characters\n", name, (int)MAX_BATCH_PATH);
        FClose(f);
        ExitProgram(1);
    }
    DriveList[MAX_DRIVE_LIST] = '\0';
}

short LoadConfigFile() {
    char name[LINE_BUF];
    ConfigFileName(name, sizeof name, "\nError reading %sDOSPILOT.CFG\n");
    DosFile* f = FOpen(name, "rt");
    if (f == nullptr && FileExists(name)) {
        // There but unreadable (no permission, a directory, a pipe, a
        // link that leads nowhere): the user's settings are in it, so it
        // is neither replaced by the defaults nor touched.
        StdPrintf("\nError reading %s\n", name);
        ExitProgram(1);
    }
    if (f == nullptr) return 0;
    ReadConfigValues(f, name);
    CheckConfigValues(f, name);
    FClose(f);
    return 1;
}

void WriteConfigFile() {
    char name[LINE_BUF];
    ConfigFileName(name, sizeof name, "\nError writing %sDOSPILOT.CFG\n");
    DosFile* f = FOpen(name, "wt");
    if (f == nullptr) {
        StdPrintf("\nError writing %s\n", name);
        ExitProgram(1);
    }
    FPrintf(f, "%s\n", PathToBatch);
    FPrintf(f, "%s\n", DriveList);
    FPrintf(f, "%s\n", SearchDriveList);
    FPrintf(f, "%s\n", StandardDriveList);
    FPrintf(f, "%s", OmitAbsentPrograms);
    // The file is replaced on closing; a replacement that failed left the
    // old file in place, which must not pass for the new configuration.
    if (FClose(f) != 0) {
        StdPrintf("\nError writing %s\n", name);
        ExitProgram(1);
    }
}
