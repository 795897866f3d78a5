// RUNPROG.BAT, the drive-search subroutine every RunProg batch file calls.
//
// The X drives are written into the file as a chain of labels, one block
// per drive in the configured order, so the file is generated again
// whenever that list changes.
#include "menu/config/runprog.h"

#include "menu/config/config.h"
#include "menu/common/textbuf.h"
#include "platform/files.h"
#include "platform/process.h"

// Room for the longest batch path and the name: the name is never cut, so
// a path that is too long fails to open instead of naming another file.
enum { RUNPROG_NAME_BUF = LINE_BUF + 16 };

static void FormRunProgName(char* name) {
    JoinBounded(name, RUNPROG_NAME_BUF, PathToBatch, "RUNPROG.BAT");
}

// The X drives as the chain uses them.  The form only ever stores letters
// without repeats; a hand-edited list may hold anything, and a repeated
// letter would make a label jump back to itself for ever, so only the
// first occurrence of each letter is kept.
static void ChainDrives(char* chain, int size) {
    int n = 0;
    for (const char* c = StandardDriveList; *c != '\0' && n < size - 1; c++) {
        bool letter = *c >= 'A' && *c <= 'Z';
        chain[n] = '\0';
        if (letter && strchr(chain, *c) == nullptr) chain[n++] = *c;
    }
    chain[n] = '\0';
}

static void WriteHead(DosFile* f, char firstDrive) {
    FPrintf(f, "@echo off\n\n");
    FPrintf(f, "rem        Harbourne\n\n");
    FPrintf(f, "rem   RunProg BATCH subroutine\n");
    FPrintf(f, "rem   FORMAT: (from Batch file)\n");
    FPrintf(f, "rem       CALL RUNPROG description driveletter: path filename [options....]\n");
    FPrintf(f, "rem   driveletter can be X, as defined in the Menu configuration file\n");
    FPrintf(f, "rem   filename must have no file extension\n\n");
    // Without any X drive an X item can only be reported as not available.
    if (firstDrive != '\0')
        FPrintf(f, "if %c%%2%c==%cX:%c goto Check%c\n", '"', '"', '"', '"', firstDrive);
    else
        FPrintf(f, "if %c%%2%c==%cX:%c goto NotHere\n", '"', '"', '"', '"');
    FPrintf(f, "rem   Look for the program on a specific drive only\n");
    FPrintf(f, "if not exist %%2%%3%%4.* goto NotHere\n");
    FPrintf(f, "call execute %%2 %%3 %%4 %%5 %%6 %%7 %%8\n");
    FPrintf(f, "goto RPEnd\n\n");
}

static void WriteDriveBlocks(DosFile* f, const char* chain) {
    for (const char* d = chain; *d != '\0'; d++) {
        FPrintf(f, ":Check%c\n", *d);
        if (d[1] != '\0')
            FPrintf(f, "if not exist %c:%%3%%4.* goto Check%c\n", *d, d[1]);
        else
            FPrintf(f, "if not exist %c:%%3%%4.* goto NotHere\n", *d);
        FPrintf(f, "call execute %c: %%3 %%4 %%5 %%6 %%7 %%8\n", *d);
        FPrintf(f, "goto RPEnd\n\n");
    }
}

static void WriteTail(DosFile* f) {
    FPrintf(f, ":NotHere\n");
    FPrintf(f, "echo Sorry! %%1 is not available\n");
    FPrintf(f, "pause\n\n");
    FPrintf(f, ":RPEnd\n");
}

// 1 when the file was written, 0 when it could not be created.
static short WriteRunProgFile(const char* name) {
    DosFile* f = FOpen(name, "wt");
    if (f == nullptr) return 0;
    char chain[LINE_BUF];
    ChainDrives(chain, LINE_BUF);
    WriteHead(f, chain[0]);
    WriteDriveBlocks(f, chain);
    WriteTail(f);
    return FClose(f) == 0 ? 1 : 0;
}

void WriteRunProg() {
    char name[RUNPROG_NAME_BUF];
    FormRunProgName(name);
    if (!WriteRunProgFile(name)) {
        StdPrintf("Cannot write modified %s\n", name);
        ExitProgram(1);
    }
}

// A fresh installation has no RUNPROG.BAT, and the configuration form
// only writes it when the X list changes.  A batch directory that does
// not exist is no reason to stop at start-up (the user may be about to
// correct it in the form), so a failure here is left to the hand-off,
// which reports it when it needs the directory.
void WriteRunProgIfMissing() {
    char name[RUNPROG_NAME_BUF];
    FormRunProgName(name);
    if (FileCanOpen(name)) return;
    WriteRunProgFile(name);
}
