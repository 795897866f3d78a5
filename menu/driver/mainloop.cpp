// Start-up and the main loop of the menu program: show the menu, take the
// user's choice, act on it, until a program is chosen or the menu is left.
#include "menu/driver/driver.h"

#include "menu/catalogue/menufile.h"
#include "menu/config/config.h"
#include "menu/config/runprog.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/driver/handoff.h"
#include "menu/maintenance/cfgform.h"
#include "menu/maintenance/import.h"
#include "menu/maintenance/maintenance.h"
#include "menu/maintenance/scan.h"
#include "menu/screens/menuscreen.h"
#include "menu/screentools/screentools.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/process.h"

enum { VISIBLE_ROWS = 21 };

// What the loop does after one choice has been acted on.
enum NextStep { STAY_IN_MENU, REBUILD_INFO_LINE, END_PROGRAM_CHOSEN, END_MENU_LEFT };

// Keep the highlight inside the list and visible among the 21 rows.  The
// position may come from environment variables a user set by hand, so a
// negative index is pulled back to the first entry as well.
static void KeepChoiceInList() {
    if (CurrentChoice > NumOfDisplayedItems - 1) CurrentChoice = NumOfDisplayedItems - 1;
    if (CurrentChoice < 0) CurrentChoice = 0;
    if (FirstChoice < 0) FirstChoice = 0;
    if (CurrentChoice < FirstChoice)
        FirstChoice = CurrentChoice;
    else if (CurrentChoice - FirstChoice > VISIBLE_ROWS - 1)
        FirstChoice = (short)(CurrentChoice - (VISIBLE_ROWS - 1));
}

static NextStep LeaveMenu() {
    WriteMenuBatch();
    WriteCommandBatch(0);
    return END_MENU_LEFT;
}

static void EditConfigurationFromMenu() {
    ClrScr();
    ShowBar(1, "Edit the current system configuration");
    EditConfigFile();
}

// Act on choice e by the first rule that applies; the order of the tests
// matters (entry 1 of a sub-menu is its return entry, and the tail entries
// are told by their distance from the end of the list).
static NextStep ActOnChoice(int e) {
    int n = NumOfDisplayedItems;
    if (e == 0 && ExitFlag == 0 && SubMenuDepth > 0) {
        ChangeSubMenu(1);
        return STAY_IN_MENU;
    }
    if (e == 0 && ExitFlag == 0) return LeaveMenu();
    if (ExitFlag == 1) return LeaveMenu();
    if (SubMenuDepth > 0 && e == 1) {
        ChangeSubMenu(1);
        return STAY_IN_MENU;
    }
    if (e == n - 1) {
        RefreshMenuList();
        CurrentChoice = (short)(NumOfDisplayedItems - 1);
        return STAY_IN_MENU;
    }
    if (e == n - 2) {
        AddNewBatch();
        CurrentChoice = (short)(NumOfDisplayedItems - 2);
        return REBUILD_INFO_LINE;
    }
    if (e == n - 3) {
        EditConfigurationFromMenu();
        CurrentChoice = (short)(NumOfDisplayedItems - 3);
        return REBUILD_INFO_LINE;
    }
    if (e > 0 && e < n && DisplayedItemList[e].Name[0] == '[') {
        ChangeSubMenu(e);
        return STAY_IN_MENU;
    }
    WriteCommandBatch(e);
    return END_PROGRAM_CHOSEN;
}

// Returns the exit code: 0 after a program was chosen, 1 when the menu was left.
static int RunMainLoop() {
    for (;;) {
        SetupInfoLine();
        NextStep step = STAY_IN_MENU;
        while (step == STAY_IN_MENU) {
            KeepChoiceInList();
            DisplayInformation();
            int e = GetUserChoice();
            ClrScr();
            step = ActOnChoice(e);
        }
        if (step == END_PROGRAM_CHOSEN) return 0;
        if (step == END_MENU_LEFT) return 1;
    }
}

// DOSPILOT /I: the configuration as it stands on disk, never the form,
// since nothing of an import waits for a key; then the import, and the end.
static int RunImport() {
    if (!LoadConfigFile()) {
        StdPrintf("Cannot open %sDOSPILOT.CFG: start DOSPILOT once to make it, then import.\n", ProgramPath);
        return 1;
    }
    DeriveDriveCharSet();
    return ImportPrograms(ImportPath, ListOnlyFlag);
}

int DospilotMain(int argc, char** argv) {
    OldDisk = (short)GetDisk();
    ProcessParameters(argc, argv);
    if (ImportFlag) {
        int code = RunImport();
        SetDisk(OldDisk);
        return code;
    }
    ReadConfigFile();
    // Every RunProg batch file calls RUNPROG.BAT: a fresh installation has
    // none yet, and one written for other X drives than DOSPILOT.CFG now
    // names would look for programs on the wrong drives.
    RenewRunProg();
    // Only a choice made in this run may start a program.
    DropPreviousCall();
    TextMode(3);
    if (RefreshFlag == 1) {
        RefreshMenuList();
        RefreshFlag = 0;
    } else {
        ReadMenuFileToShow();
    }
    ReadPreviousChoices();
    // A restored level whose entries have all gone gives way to the
    // nearest enclosing level that still has some.
    RebuildAndClimb();
    int code = RunMainLoop();
    SetDisk(OldDisk);
    return code;
}
