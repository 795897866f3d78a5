// Deleting from disk: one file that the maintenance flows have decided to
// remove, and a program's directory tree, depth first, with a report line
// for every file deleted and every directory removed.
//
// The tree goes through the platform's handle-based deletion: the
// directory checked is the directory walked, a link anywhere in it is
// deleted as a link, and a file system mounted in it is left alone.  As a
// DOS directory search would not show them, hidden and system entries
// stay, and so do the directories that hold them.  Each report line is
// written once its entry is gone.
#include <cstring>
#include <string>

#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/maintenance/deletion.h"
#include "menu/maintenance/maintenance.h"
#include "menu/screentools/saver.h"
#include "menu/screentools/screentools.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/speaker.h"
#include "platform/treedelete.h"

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

// what + name on one row of the window: a line that ran on into the next
// row would leave part of itself behind when the window scrolls.  A name
// too long for the row keeps its end, which names the entry, after "...".
// Each line is shown as soon as it is written, so the window scrolls on
// the terminal as the tree goes, not only once the deletion is over.
static void ReportLine(const char* what, const char* name) {
    char line[SCREEN_COLS];                    // at most 79 characters
    CopyBounded(line, sizeof line, what);
    int room = (int)sizeof line - 1 - (int)strlen(line);
    int len = (int)strlen(name);
    if (len > room) {
        AppendBounded(line, sizeof line, "...");
        name += len - (room - 3);
    }
    AppendBounded(line, sizeof line, name);
    MakeRoomForReportLine();
    StdPrintf("%s\n", line);
    Delay(0);
}

static void ReportTreeStep(TreeStep step, const std::string& name) {
    switch (step) {
    case TREE_FILE_DELETED: ReportLine(" Deleting file ", name.c_str()); break;
    case TREE_DIR_REMOVED: ReportLine(" Removing empty subdirectory ", name.c_str()); break;
    case TREE_DIR_KEPT: ReportLine(" Keeping subdirectory ", name.c_str()); break;
    case TREE_MOUNT_SKIPPED: ReportLine(" Skipping mount point ", name.c_str()); break;
    case TREE_FILE_STUCK: ReportLine("ERROR : Unable to delete ", name.c_str()); break;
    }
}

// The drive stood in a directory that went: it moves to the nearest
// directory above it that is still there, as it would have stepped out of
// each directory before removing it.
static bool IsDosDir(const char* dir) {
    char asDir[LINE_BUF];
    return JoinBounded(asDir, sizeof asDir, dir, "\\") && ResolveDosPath(asDir, nullptr);
}

static void LeaveRemovedDirs() {
    char current[LINE_BUF], dir[LINE_BUF];
    if (GetCurDir(0, current, sizeof current) != 0) return;
    CopyBounded(dir, sizeof dir, current);
    while (strlen(dir) > 3 && !IsDosDir(dir)) {
        char* last = strrchr(dir, '\\');
        if (last == nullptr) return;
        last[last == dir + 2 ? 1 : 0] = '\0';      // "C:\GAMES" climbs to "C:\"
    }
    if (strcmp(dir, current) != 0) ChDir(dir);
}

short KillDir(const char* drive, const char* path) {
    SetDisk(UpperChar(drive[0]) - 'A');
    DeletionTree tree;
    const char* refusal = TreeRefusal(CheckTreeMayGo(drive, path, &tree));
    if (refusal != nullptr) {
        BatchError(refusal);
        return KILL_REFUSED;
    }
    TreeOutcome outcome = tree.Delete(ReportTreeStep);
    tree.Close();
    LeaveRemovedDirs();
    // A file that cannot be deleted ends the program, as it does for any
    // deletion (DeleteFile); what went before it stays gone, and the
    // catalogue is as it was.
    if (outcome == TREE_STOPPED) ExitProgram(1);
    return outcome == TREE_PART_STAYED ? KILL_PART_STAYED : KILL_ALL_GONE;
}
