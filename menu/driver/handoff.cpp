// LASTCHCE.BAT, MENU.BAT and the four position variables that carry the
// menu position from one run of the program to the next.
#include "menu/driver/handoff.h"

#include <cstring>
#include <strings.h>

#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/driver/driver.h"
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

// The choice of the previous run has been carried out by the time this run
// starts.  Were its call line left in place, any end of this run that comes
// before a new choice (a fatal error, a signal) would send MENU.BAT down its
// exit branch into that program again.  The position lines stay, so the
// exit branch still restores the place in the menu; cutting the file needs
// no disk space, so this holds on a full disk too.  A missing or read-only
// file has nothing that could be dropped or is left as the user made it.
void DropPreviousCall() {
    char name[LINE_BUF];
    JoinBounded(name, sizeof name, PathToBatch, "LASTCHCE.BAT");
    TruncateBeforeLine(name, IsCallLine);
}

void WriteCommandBatch(int choice) {
    char name[LINE_BUF];
    DosFile* f = CreateBatch(name, sizeof name, "LASTCHCE.BAT");
    FPrintf(f, "@echo off\n");
    FPrintf(f, "set SMD=%d\n", SubMenuDepth);
    // The catalogue holds no "<", ">" or "|", but a hand-edited MENULIST.DAT
    // or SM could bring one in; here it would redirect, so it never gets in.
    char subMenu[sizeof CurrentSubMenu];
    CopyBounded(subMenu, sizeof subMenu, CurrentSubMenu);
    ReplaceRedirectionChars(subMenu);
    FPrintf(f, "set SM=%s\n", subMenu);
    FPrintf(f, "set CC=%d\n", CurrentChoice);
    FPrintf(f, "set FC=%d\n", FirstChoice);
    if (choice >= 0 && choice < NumOfDisplayedItems && DisplayedItemList[choice].BatchName[0] != '\0') {
        char batch[sizeof DisplayedItemList[choice].BatchName];
        CopyBounded(batch, sizeof batch, DisplayedItemList[choice].BatchName);
        ReplaceRedirectionChars(batch);
        FPrintf(f, "call %s\n", batch);
    }
    CloseCreatedOrExit(f, name);
}

// A DOSPILOT that cannot be started sets no errorlevel, so without the
// "if not started" line the loop would run the last choice again and again;
// it is the eighth line, so that a MENU.BAT of fourteen lines rewritten
// while it runs goes on at the same place.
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
