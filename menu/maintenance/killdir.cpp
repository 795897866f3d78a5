// Deleting from disk: one file that the maintenance flows have decided to
// remove, and a program's directory tree, depth first, with a report line
// for every file deleted and every directory removed.
//
// The directory search never matches hidden or system files; a directory
// that holds one cannot be removed and stays, and so does every directory
// above it.  A symbolic link is a file to the search, so it is deleted as a
// link and what it points to is never entered.
#include <cstring>
#include <string>

#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/maintenance/deletion.h"
#include "menu/maintenance/maintenance.h"
#include "menu/screentools/saver.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/speaker.h"

// Whether the name still names anything, a hidden or read-only file or a
// directory included: a deletion that failed on a file that is there is
// told from one whose file or path is not found.
static bool EntryExists(const char* path) {
    FindData found;
    bool exists = FindFirst(path, &found, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH) == 0;
    if (exists) FindClose(&found);
    return exists;
}

void DeleteFile(const char* path) {
    // A read-only file is made writable first; if that fails the deletion
    // below reports it.
    ClearReadOnly(path);
    if (RemoveFile(path) == 0) return;
    StdPrintf("ERROR : Unable to delete %s\n", path);
    if (!EntryExists(path)) StdPrintf("Path or file name not found\n");
    ExitProgram(1);
}

enum { REPORT_TOP = 3, REPORT_BOTTOM = 23 };

// The report lines go to standard output at the cursor.  Once a line has
// been written on row 23 the cursor stands on row 24: rows 4 to 23 then
// move up one row through ScreenBuffer and the next line is written on row
// 23, so that the title on row 1 and "Please wait" on row 25 stay.  Column 1
// is left as it is; every report line begins with a blank.
static void MakeRoomForReportLine() {
    if (WhereY() <= REPORT_BOTTOM) return;
    GetText(2, REPORT_TOP + 1, SCREEN_COLS, REPORT_BOTTOM, ScreenBuffer);
    PutText(2, REPORT_TOP, SCREEN_COLS, REPORT_BOTTOM - 1, ScreenBuffer);
    GotoXY(1, REPORT_BOTTOM);
    ClrEol();
}

// Each line is shown as soon as it is written, so the window scrolls on
// the terminal as the tree goes, not only once the deletion is over.
static void ReportLine(const char* format, const char* name) {
    MakeRoomForReportLine();
    StdPrintf(format, name);
    Delay(0);
}

// A name that does not fit a line buffer cannot be named to the system;
// it is left alone (and so is the directory that holds it).  True when the
// file went.
static bool KillFile(const char* drive, const char* path, const char* name) {
    char file[LINE_BUF];
    if (!JoinBounded(file, sizeof file, drive, path) || !AppendBounded(file, sizeof file, name)) return false;
    ReportLine(" Deleting file %s\n", file);
    DeleteFile(file);
    return true;
}

static bool KillTree(const char* drive, const char* path);

static bool KillSubDir(const char* drive, const char* path, const char* name) {
    char subPath[LINE_BUF];
    if (!JoinBounded(subPath, sizeof subPath, path, name) || !AppendBounded(subPath, sizeof subPath, "\\"))
        return false;
    return KillTree(drive, subPath);
}

// The directory is removed only once the drive no longer stands in it; the
// root of a drive (the name is the drive alone) is never removed.  True
// when the directory went.
static bool RemoveTreeDir(const char* drive, const char* path) {
    char name[LINE_BUF];
    if (!JoinBounded(name, sizeof name, drive, path)) return false;
    size_t len = strlen(name);
    if (len > 0 && name[len - 1] == '\\') name[len - 1] = '\0';
    // The drive gives its current directory under the directory's DOS name
    // ("C:\LONGGA~1\UW2"), which the path may spell otherwise.
    std::string dosName;
    const char* own = ResolveDosPath(name, nullptr, &dosName) ? dosName.c_str() : name;
    char current[LINE_BUF];
    if (GetCurDir(0, current, SCREEN_COLS + 1) == 0 && CompareNoCase(current, own) == 0) ChDir("..");
    ReportLine(" Removing empty subdirectory %s\n", name);
    return strcmp(path, "\\") != 0 && RmDir(name) == 0;
}

static bool IsDotEntry(const char* name) {
    return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// A search afresh, up to the first match after the `stayed` entries that
// were dealt with and are still there: the search yields a directory's
// entries in the same order every time, so those come first.
static int SearchAgain(const char* pattern, int stayed, FindData* found) {
    int more = FindFirst(pattern, found, FA_DIREC);
    for (; more == 0; more = FindNext(found))
        if (!IsDotEntry(found->name) && stayed-- <= 0) break;
    return more;
}

// A host name that is no 8.3 name, or the twin in case of another, is known
// by an alias ("LO1A2B~2").  Where two names make one alias, the later one
// is numbered after the first and moves down once the first has gone: an
// alias that the search gave before may then stand for another entry, a
// link where the search saw a directory, or for none.  So after a deletion
// an alias is taken from a new search before it is used.
static bool KillTree(const char* drive, const char* path) {
    SetDisk(UpperChar(drive[0]) - 'A');
    char pattern[LINE_BUF];
    if (!JoinBounded(pattern, sizeof pattern, drive, path) || !AppendBounded(pattern, sizeof pattern, "*.*"))
        return false;
    FindData found;
    int more = FindFirst(pattern, &found, FA_DIREC);
    if (more != 0) return false;
    int stayed = 0;
    bool changed = false;
    for (; more == 0; more = FindNext(&found)) {
        if (IsDotEntry(found.name)) continue;
        if (changed && strchr(found.name, '~') != nullptr) {
            FindClose(&found);
            changed = false;
            if (SearchAgain(pattern, stayed, &found) != 0) break;
        }
        bool gone = (found.attrib & FA_DIREC) ? KillSubDir(drive, path, found.name)
                                              : KillFile(drive, path, found.name);
        if (gone)
            changed = true;
        else
            stayed++;
    }
    return RemoveTreeDir(drive, path);
}

void KillDir(const char* drive, const char* path) {
    KillTree(drive, path);
}
