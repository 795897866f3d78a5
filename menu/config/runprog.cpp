// RUNPROG.BAT, the drive-search subroutine every RunProg batch file calls.
//
// The X drives are written into the file as a chain of labels, one block
// per drive in the configured order, so the file is generated again
// whenever that list changes.  The file is built line by line, so that a
// file found in the batch directory can be told apart as one this program
// wrote (line for line what it would write for the chain it holds) from
// one the user wrote.
#include "menu/config/runprog.h"

#include <cstdio>
#include <cstring>

#include "menu/config/config.h"
#include "menu/common/textbuf.h"
#include "platform/files.h"
#include "platform/process.h"

// Room for the longest batch path and the name: the name is never cut, so
// a path that is too long fails to open instead of naming another file.
enum { RUNPROG_NAME_BUF = LINE_BUF + 16 };

static const char* const HEAD[] = {
    "@echo off",
    "",
    "rem        Harbourne",
    "",
    "rem   RunProg BATCH subroutine",
    "rem   FORMAT: (from Batch file)",
    "rem       CALL RUNPROG description driveletter: path filename [options....]",
    "rem   driveletter can be X, as defined in the Menu configuration file",
    "rem   filename must have no file extension",
    "",
};
static const char* const SPECIFIC[] = {
    "rem   Look for the program on a specific drive only",
    "if not exist %2%3%4.* goto NotHere",
    "call execute %2 %3 %4 %5 %6 %7 %8",
    "goto RPEnd",
    "",
};
static const char* const TAIL[] = {
    ":NotHere",
    "echo Sorry! %1 is not available",
    "pause",
    "",
    ":RPEnd",
};
enum {
    HEAD_LINES = sizeof HEAD / sizeof HEAD[0],
    SPECIFIC_LINES = sizeof SPECIFIC / sizeof SPECIFIC[0],
    TAIL_LINES = sizeof TAIL / sizeof TAIL[0],
    BLOCK_LINES = 5,
};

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

// Line k of the block of X drive chain[d]: the test jumps on to the next
// drive's block, or after the last one to NotHere.
static void BlockLine(const char* chain, int d, int k, char* line) {
    char drive = chain[d];
    char next[16];
    if (chain[d + 1] != '\0')
        snprintf(next, sizeof next, "Check%c", chain[d + 1]);
    else
        snprintf(next, sizeof next, "NotHere");
    switch (k) {
    case 0: snprintf(line, LINE_BUF, ":Check%c", drive); return;
    case 1: snprintf(line, LINE_BUF, "if not exist %c:%%3%%4.* goto %s", drive, next); return;
    case 2: snprintf(line, LINE_BUF, "call execute %c: %%3 %%4 %%5 %%6 %%7 %%8", drive); return;
    case 3: snprintf(line, LINE_BUF, "goto RPEnd"); return;
    default: line[0] = '\0'; return;
    }
}

// The line "if "%2"=="X:" goto ..." that sends X to the first X drive.
// Without any X drive an X item can only be reported as not available.
static void XTestLine(const char* chain, char* line) {
    if (chain[0] != '\0')
        snprintf(line, LINE_BUF, "if \"%%2\"==\"X:\" goto Check%c", chain[0]);
    else
        snprintf(line, LINE_BUF, "if \"%%2\"==\"X:\" goto NotHere");
}

// Line n (from 0) of the file for the given chain into line; 0 past the end.
static short RunProgLine(const char* chain, int n, char* line) {
    int blockLines = (int)strlen(chain) * BLOCK_LINES;
    if (n < HEAD_LINES) {
        CopyBounded(line, LINE_BUF, HEAD[n]);
        return 1;
    }
    n -= HEAD_LINES;
    if (n == 0) {
        XTestLine(chain, line);
        return 1;
    }
    n -= 1;
    if (n < SPECIFIC_LINES) {
        CopyBounded(line, LINE_BUF, SPECIFIC[n]);
        return 1;
    }
    n -= SPECIFIC_LINES;
    if (n < blockLines) {
        BlockLine(chain, n / BLOCK_LINES, n % BLOCK_LINES, line);
        return 1;
    }
    n -= blockLines;
    if (n < TAIL_LINES) {
        CopyBounded(line, LINE_BUF, TAIL[n]);
        return 1;
    }
    return 0;
}

// 1 when the file was written, 0 when it could not be created or replaced.
static short WriteRunProgFile(const char* name, const char* chain) {
    DosFile* f = FOpen(name, "wt");
    if (f == nullptr) return 0;
    char line[LINE_BUF];
    for (int n = 0; RunProgLine(chain, n, line); n++) FPrintf(f, "%s\n", line);
    return FClose(f) == 0 ? 1 : 0;
}

void WriteRunProg() {
    char name[RUNPROG_NAME_BUF];
    FormRunProgName(name);
    char chain[LINE_BUF];
    ChainDrives(chain, LINE_BUF);
    if (!WriteRunProgFile(name, chain)) {
        StdPrintf("Cannot write modified %s\n", name);
        ExitProgram(1);
    }
}

// The X chain a file holds: the letters of its ":Check" labels in order.
// 0 when a label is no single letter or comes twice, which this program
// never writes.
static short ChainInFile(const char* name, char* chain) {
    DosFile* f = FOpen(name, "rt");
    if (f == nullptr) return 0;
    char line[LINE_BUF];
    int n = 0;
    short ok = 1;
    chain[0] = '\0';
    while (ok && FGets(line, sizeof line, f) != nullptr) {
        StripLineFeed(line);
        if (strncmp(line, ":Check", 6) != 0) continue;
        char d = line[6];
        ok = d >= 'A' && d <= 'Z' && line[7] == '\0' && strchr(chain, d) == nullptr && n < 26;
        if (ok) {
            chain[n++] = d;
            chain[n] = '\0';
        }
    }
    FClose(f);
    return ok;
}

// 1 when the file is, line for line, what this program writes for chain.
static short FileIsRunProgOf(const char* name, const char* chain) {
    DosFile* f = FOpen(name, "rt");
    if (f == nullptr) return 0;
    char expected[LINE_BUF];
    char line[LINE_BUF];
    short same = 1;
    int n = 0;
    for (; same && RunProgLine(chain, n, expected); n++) {
        same = FGets(line, sizeof line, f) != nullptr;
        if (!same) break;
        size_t len = strlen(line);
        same = len > 0 && line[len - 1] == '\n';
        StripLineFeed(line);
        same = same && strcmp(line, expected) == 0;
    }
    if (same) same = FGetC(f) == -1;
    FClose(f);
    return same;
}

// At start-up and after the form: a batch directory without RUNPROG.BAT
// gets one, and so does one whose RUNPROG.BAT was written by this program
// for other X drives than the configuration now names (DOSPILOT.CFG
// edited by hand), since that chain would report programs as not
// available that are there.  A file the user wrote, or one that cannot be
// read, is left as it is.  A batch directory that does not exist is no
// reason to stop here (the user may be about to correct it in the form):
// a failure is left to the hand-off, which reports it when it needs the
// directory.
void RenewRunProg() {
    char name[RUNPROG_NAME_BUF];
    FormRunProgName(name);
    char chain[LINE_BUF];
    ChainDrives(chain, LINE_BUF);
    if (FileExists(name)) {
        char held[LINE_BUF];
        if (!ChainInFile(name, held) || strcmp(held, chain) == 0) return;
        if (!FileIsRunProgOf(name, held)) return;
    }
    WriteRunProgFile(name, chain);
}
