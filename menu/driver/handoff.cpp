// LASTCHCE.BAT, MENU.BAT and the four position variables that carry the
// menu position from one run of the program to the next.
#include "menu/driver/handoff.h"

#include <cstring>
#include <strings.h>

#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/driver/driver.h"
#include "menu/driver/session.h"
#include "menu/common/createfile.h"
#include "menu/common/textbuf.h"
#include "platform/files.h"
#include "platform/process.h"

static void ForgetPosition() {
    SubMenuDepth = 0;
    CurrentSubMenu[0] = '\0';
    CurrentChoice = 0;
    FirstChoice = 0;
}

// d: the depth SMD claimed.  True when SM restores a path of exactly that
// many levels, so that a stale or hand-made position is told from a sound one.
static bool RestoreSubMenuPath(short d) {
    if (d == 0) return true;
    const char* sm = GetEnv("SM");
    if (sm == nullptr) return false;
    // The program never writes a path longer than a line buffer holds; a
    // longer one was set by hand and cannot be a sub-menu of the catalogue.
    if (strlen(sm) > LINE_BUF - 1) return false;
    CopyBounded(CurrentSubMenu, sizeof CurrentSubMenu, sm);
    SplitCurrentSubMenu();
    return SubMenuDepth == d;
}

void ReadPreviousChoices() {
    SubMenuDepth = 0;
    SubMenu[0][0] = '\0';
    CurrentChoice = 0;
    FirstChoice = 0;
    const char* smd = GetEnv("SMD");
    if (smd == nullptr) return;
    short d = Atoi(smd);
    if (!RestoreSubMenuPath(d)) {
        ForgetPosition();
        return;
    }
    const char* cc = GetEnv("CC");
    if (cc == nullptr) return;
    CurrentChoice = Atoi(cc);
    const char* fc = GetEnv("FC");
    FirstChoice = fc != nullptr ? Atoi(fc) : 0;
    // Indices below 0 only come from values set by hand; the main loop and
    // the displayed list pull too large ones back into the list.
    if (CurrentChoice < 0) CurrentChoice = 0;
    if (FirstChoice < 0) FirstChoice = 0;
}

// Create or replace a file of the batch directory; a failure ends the
// program at once.
static DosFile* CreateBatch(char* name, int size, const char* fileName) {
    JoinBounded(name, size, PathToBatch, fileName);
    return CreateOrExit(name);
}

// "call NAME" in any case, after blanks: the line that starts the chosen
// program.
static bool IsCallLine(const char* line) {
    while (*line == ' ' || *line == '\t') line++;
    return strncasecmp(line, "call", 4) == 0 && (line[4] == ' ' || line[4] == '\t');
}

// The four position lines.  The catalogue holds no "<", ">" or "|", but a
// hand-edited MENULIST.DAT or SM could bring one into the sub-menu path;
// here it would redirect, so it never gets in.
static void WritePosition(DosFile* f, short depth, const char* subMenuPath, short current, short first) {
    char subMenu[LINE_BUF];
    CopyBounded(subMenu, sizeof subMenu, subMenuPath);
    ReplaceRedirectionChars(subMenu);
    FPrintf(f, "set SMD=%d\n", depth);
    FPrintf(f, "set SM=%s\n", subMenu);
    FPrintf(f, "set CC=%d\n", current);
    FPrintf(f, "set FC=%d\n", first);
}

// The position the environment holds, as this run found it.
static void WriteStartPosition(DosFile* f) {
    const char* smd = GetEnv("SMD");
    const char* sm = GetEnv("SM");
    const char* cc = GetEnv("CC");
    const char* fc = GetEnv("FC");
    WritePosition(f, smd ? Atoi(smd) : 0, sm ? sm : "", cc ? Atoi(cc) : 0, fc ? Atoi(fc) : 0);
}

// LASTCHCE.BAT when the menu runs in a session: the calling session's own
// file is gone on into first, and only a caller without one (a session
// whose file could not be written, or none at all) takes the position
// lines that follow.
static void WriteSharedHead(DosFile* f, short inSession) {
    FPrintf(f, "@echo off\n");
    if (inSession) WriteSessionDispatch(f);
}

static void WriteSessionHead(DosFile* f) {
    FPrintf(f, "@echo off\n");
    WriteSessionOwner(f);
}

// The text of a hand-off file before its call line, into kept; 1 when it
// has a call line.  A line is told by its beginning, so only that much of
// a long one is looked at.
static short HoldsCallLine(const char* name, char* kept, int size) {
    kept[0] = '\0';
    DosFile* f = FOpen(name, "rt");
    if (f == nullptr) return 0;
    char start[LINE_BUF];
    int used = 0, lineBegins = 0, startLen = 0;
    short found = 0;
    for (;;) {
        int c = FGetC(f);
        if (c == '\n' || c == -1) {
            start[startLen] = '\0';
            if (IsCallLine(start)) {
                // The call line itself is not kept.
                found = 1;
                used = lineBegins;
                break;
            }
            if (c == -1) break;
            startLen = 0;
        } else if (startLen < LINE_BUF - 1) {
            start[startLen++] = (char)c;
        }
        if (used < size - 1) kept[used++] = (char)c;
        if (c == '\n') lineBegins = used;
    }
    kept[used] = '\0';
    FClose(f);
    return found;
}

// A hand-off file whose call line cannot be cut in place (it is
// read-only) is replaced whole by its lines before the call; on a full
// disk, where no new file can be written, it is made writable and cut.
// When even that fails, the menu must not start: any end of this run
// would go through MENU.BAT's exit branch into that call.  It ends with
// exit code 2, on which MENU.BAT's exit branch leaves LASTCHCE.BAT alone.
static void MakeHarmless(const char* name) {
    if (TruncateBeforeLine(name, IsCallLine) == 0 || !FileExists(name)) return;
    static char kept[4096];
    if (!HoldsCallLine(name, kept, sizeof kept)) return;
    DosFile* f = FOpenReplacing(name);
    if (f != nullptr) {
        FPuts(kept, f);
        if (FClose(f) == 0) return;
    }
    ClearReadOnly(name);
    if (TruncateBeforeLine(name, IsCallLine) == 0) return;
    StdPrintf("Cannot remove the call line from %s\n", name);
    ExitProgram(END_CALL_NOT_REMOVED);
}

// Missing hand-off files are made at start with the position this run
// found, so that MENU.BAT's exit branch finds its files after every end of
// the run, a fatal one too.  A disk too full for them changes nothing here.
static void MakeIfMissing(const char* name, short inSession, short sessionFile) {
    if (FileExists(name)) return;
    DosFile* f = FOpen(name, "wt");
    if (f == nullptr) return;
    if (sessionFile)
        WriteSessionHead(f);
    else
        WriteSharedHead(f, inSession);
    WriteStartPosition(f);
    FClose(f);
}

// The choice of the previous run has been carried out by the time this run
// starts.  Were its call line left in place, any end of this run that comes
// before a new choice (a fatal error, a signal) would send MENU.BAT down its
// exit branch into that program again.  The position lines stay, so the
// exit branch still restores the place in the menu; cutting the file needs
// no disk space, so this holds on a full disk too.
void DropPreviousCall() {
    char shared[LINE_BUF], own[LINE_BUF];
    JoinBounded(shared, sizeof shared, PathToBatch, "LASTCHCE.BAT");
    short inSession = SessionFileName(own, sizeof own);
    MakeHarmless(shared);
    if (inSession) MakeHarmless(own);
    MakeIfMissing(shared, inSession, 0);
    if (inSession) {
        MakeIfMissing(own, 1, 1);
        SweepEndedSessions();
    }
}

// The chosen entry's call line, when entry `choice` has a batch file.
static void WriteCall(DosFile* f, int choice) {
    if (choice < 0 || choice >= NumOfDisplayedItems || DisplayedItemList[choice].BatchName[0] == '\0') return;
    char batch[sizeof DisplayedItemList[choice].BatchName];
    CopyBounded(batch, sizeof batch, DisplayedItemList[choice].BatchName);
    ReplaceRedirectionChars(batch);
    FPrintf(f, "call %s\n", batch);
}

// In a session the choice goes into the session's own file, written first;
// LASTCHCE.BAT then holds no call of its own.  Outside a session it is the
// hand-off itself.
void WriteCommandBatch(int choice) {
    char own[LINE_BUF];
    short inSession = SessionFileName(own, sizeof own);
    if (inSession) {
        DosFile* f = CreateOrExit(own);
        WriteSessionHead(f);
        WritePosition(f, SubMenuDepth, CurrentSubMenu, CurrentChoice, FirstChoice);
        WriteCall(f, choice);
        CloseCreatedOrExit(f, own);
    }
    char name[LINE_BUF];
    DosFile* f = CreateBatch(name, sizeof name, "LASTCHCE.BAT");
    WriteSharedHead(f, inSession);
    WritePosition(f, SubMenuDepth, CurrentSubMenu, CurrentChoice, FirstChoice);
    if (!inSession) WriteCall(f, choice);
    CloseCreatedOrExit(f, name);
}

// A DOSPILOT that cannot be started sets no errorlevel, so without the
// "if not started" line the loop would run the last choice again and again;
// it is the eighth line, so that a MENU.BAT of fourteen lines rewritten
// while it runs goes on at the same place.  Exit code 2 exactly (a run
// ended by a signal gives more) says that the call line of LASTCHCE.BAT
// could not be removed, so the exit branch must not run that file.
static const char* const MenuBatchLines[] = {
    "@echo off",
    "",
    "rem        Harbourne",
    "",
    ":start",
    "cls",
    "dospilot %1",
    "if not started goto nomenu",
    "if errorlevel==1 goto exitmenu",
    "call lastchce.bat",
    "shift",
    "goto start",
    ":exitmenu",
    "if errorlevel==2 if not errorlevel==3 goto end",
    "call lastchce.bat",
    "echo Enter MENU to return to the menu.",
    "goto end",
    ":nomenu",
    "echo The menu program DOSPILOT could not be started.",
    ":end",
};

void WriteMenuBatch() {
    char name[LINE_BUF];
    DosFile* f = CreateBatch(name, sizeof name, "MENU.BAT");
    for (const char* line : MenuBatchLines) FPrintf(f, "%s\n", line);
    CloseCreatedOrExit(f, name);
}
