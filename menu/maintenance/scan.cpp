// Rebuilding the catalogue from the RunProg batch files of the batch
// directory, on a progress screen of its own.
//
// The old catalogue survives only in MENULIST.DAT until the new one is
// written, so every way in which a scan can end early (Escape, a batch
// directory that cannot be entered) goes back to that file rather than
// leave the user with a half-built or empty menu.
#include "menu/maintenance/scan.h"

#include "menu/catalogue/menufile.h"
#include "menu/catalogue/parser.h"
#include "menu/catalogue/presence.h"
#include "menu/catalogue/store.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/maintenance/leftout.h"
#include "menu/screentools/screentools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/files.h"
#include "platform/keyboard.h"

short QuitScan;

// Set by ScanBatchDirectory when the batch directory could not be entered:
// nothing was scanned, and the catalogue must be kept as it was.
static short BatchDirMissing;

enum { FIND_ALL_FILES = 0xEF, ESCAPE_CHAR = 27 };

static void NormalColours() {
    TextColor(7);
    TextBackground(0);
}

static void ShowKeyLine(const char* text) { ShowBar(25, text); }

static void ProgressLine(int row, const char* text) {
    GotoXY(2, row);
    NormalColours();
    CPuts(text);
}

void DisplayMMInformation() {
    TextColor(15);
    TextBackground(1);
    CPrintf("%-79.79s", "Menu Maintenance Program - Harbourne program menu, (c) the Harbourne developers");
    NormalColours();
}

// Every batch file that did not make it onto the menu is accounted for
// here, by reason: the progress screen may have scrolled the "Too many
// menu items" lines away by now, and the other reasons say nothing there.
void DisplayRefreshEnd() {
    int row = WhereY();
    CPuts("The Menu Item List has been Refreshed!");
    DisplayLeftOut(row + 2);
    ShowKeyLine("Press any key to return to menu....");
}

// The drive that PathToBatch names, or the current drive when it names none.
static int BatchDrive() {
    char letter = UpperChar(PathToBatch[0]);
    if (letter >= 'A' && letter <= 'Z' && PathToBatch[1] == ':') return letter - 'A';
    return GetDisk();
}

// Enter the batch directory.  Its final backslash goes, except at the root
// of a drive ("C:\" or "\"), where "C:" would mean the current directory
// of C instead.  An empty path means the current directory itself.
static bool EnterBatchDirectory() {
    char dir[LINE_BUF];
    CopyBounded(dir, LINE_BUF, PathToBatch);
    size_t n = strlen(dir);
    if (n == 0) return true;
    bool root = (n == 1) || (n == 3 && dir[1] == ':');
    if (dir[n - 1] == '\\' && !root) dir[n - 1] = '\0';
    return ChDir(dir) == 0;
}

// The reason a file that is no RunProg batch file is left out for, or -1
// for a file that never meant to be one (MENU.BAT, the user's own helpers).
static int ParseProblem() {
    switch (BatchProblem) {
    case BATCH_UNREADABLE: return LEFT_UNREADABLE;
    case BATCH_NOT_CP437: return LEFT_NOT_CP437;
    case BATCH_SHORT_RUNPROG: return LEFT_SHORT_RUNPROG;
    default: return -1;
    }
}

// One file of the directory: into the store when it is a RunProg batch
// file whose program is present, or when absent programs are listed too.
static void ScanOneFile(const char* name) {
    if (CompareNoCase(name, "LASTCHCE.BAT") == 0) return;
    if (!ParseBatch(name)) {
        NoteLeftOut(ParseProblem(), name);
        return;
    }
    bool listAll = strcmp(OmitAbsentPrograms, "Y") != 0;
    if (!listAll && !ProgramFound(WordList[W_DRIVE], WordList[W_DIRECTORY], WordList[W_PROGRAM])) {
        NoteLeftOut(LEFT_NOT_FOUND, name);
        return;
    }
    short leftOutBefore = ItemsLeftOut;
    StoreItem(WordList[W_DESCRIPTION], name, WordList[W_SUBMENU]);
    if (ItemsLeftOut != leftOutBefore) NoteLeftOut(LEFT_NO_ROOM, name);
}

// Escape before a file stops the scan after that file; other keys are
// thrown away so that they never reach the menu.
static void CheckForEscape() {
    if (!KbHit()) return;
    if ((BiosKey() & 0xFF) == ESCAPE_CHAR) QuitScan = 1;
}

// On the screen the scan shows its key line and can be stopped with
// Escape; without it (the import of the command line) it draws nothing
// and looks at no key.
static void ScanFiles(bool onScreen) {
    FindData found;
    int more = FindFirst("*.BAT", &found, FIND_ALL_FILES) == 0;
    // Messages of the parser and the store land at the cursor: keep it off
    // row 25, where a line end would scroll the whole screen.
    if (onScreen) {
        int col = WhereX(), row = WhereY();
        ShowKeyLine("Press ESCAPE to interrupt scan....");
        GotoXY(col, row);
    }
    while (more && !QuitScan) {
        if (onScreen) CheckForEscape();
        ScanOneFile(found.name);
        more = FindNext(&found) == 0;
    }
    if (more) FindClose(&found);
    if (onScreen) {
        int col = WhereX(), row = WhereY();
        GotoXY(1, 25);
        ClrEol();
        GotoXY(col, row);
    }
}

static void ScanBatchDirectoryOn(bool onScreen) {
    QuitScan = 0;
    BatchDirMissing = 0;
    ForgetLeftOut();
    int oldDrive = GetDisk();
    int batchDrive = BatchDrive();
    SetDisk(batchDrive);
    char oldDir[LINE_BUF];
    bool haveOldDir = GetCurDir(batchDrive + 1, oldDir, LINE_BUF) == 0;
    if (haveOldDir && EnterBatchDirectory())
        ScanFiles(onScreen);
    else
        BatchDirMissing = 1;
    if (haveOldDir) ChDir(oldDir);
    SetDisk(oldDrive);
}

void ScanBatchDirectory() {
    ScanBatchDirectoryOn(true);
}

short RebuildWithoutScreen() {
    LockMenuFile();
    NewItemList();
    ScanBatchDirectoryOn(false);
    if (BatchDirMissing) {
        UnlockMenuFile();
        return 0;
    }
    SortItemList();
    WriteItemList();
    UnlockMenuFile();
    return 1;
}

// The scan and the write are made under the update lock: a file that
// another session adds or deletes meanwhile waits for the lock, and its
// change is then made on the rebuilt catalogue, so that it is not lost.
void MakeMenu() {
    DisplayMMInformation();
    ProgressLine(3, "Scanning existing batch files....\n");
    LockMenuFile();
    NewItemList();
    ScanBatchDirectory();
    if (QuitScan || BatchDirMissing) {
        UnlockMenuFile();
        return;
    }
    GotoXY(2, 5);
    NormalColours();
    CPrintf("Sorting %d Menu Items....\n", NumOfItems);
    SortItemList();
    ProgressLine(7, "Writing Menu data file MENULIST.DAT....\n");
    WriteItemList();
    UnlockMenuFile();
    ProgressLine(9, "Updating internal item lists....\n");
    RebuildAndClimb();
    ProgressLine(11, "Menu Maintenance successful.\n");
    GotoXY(2, 13);
}

// The batch directory could not be entered: a typo in the configuration
// must not cost the user the catalogue.  The saved one is loaded again;
// only when there is none yet is the (empty) store written, so that the
// menu can start and the configuration be put right.
static void KeepOldCatalogue() {
    GotoXY(2, 5);
    NormalColours();
    CPrintf("Batch directory %s not found - nothing scanned.\n", PathToBatch);
    LockMenuFile();
    if (ReloadMenuFile()) {
        ProgressLine(7, "The Menu Item List has been kept as it was.\n");
    } else {
        WriteItemList();
        ProgressLine(7, "An empty Menu Item List has been written.\n");
    }
    UnlockMenuFile();
    RebuildAndClimb();
    GotoXY(2, 9);
}

// Wait for a key, with the screen saver after a minute without one.  The
// idle time counts from the start of the refresh.
static void WaitForKey() {
    while (!KbHit()) IdlePass();
}

// The progress screen leaves row 24 blank: a terminal of 24 rows leaves
// it out.
void RefreshMenuList() {
    SetCursorType(CURSOR_HIDDEN);
    SetSpareRow(24);
    ClrScr();
    LastUsed = CalendarNow();
    MakeMenu();
    if (QuitScan) {
        ReadMenuFile();
    } else if (BatchDirMissing) {
        KeepOldCatalogue();
        if (!RefreshFlag) {
            ShowKeyLine("Press any key to return to menu....");
            WaitForKey();
        }
    } else if (!RefreshFlag) {
        DisplayRefreshEnd();
        WaitForKey();
    }
    ClrKeyBuffer();
    SetCursorType(CURSOR_NORMAL);
}
