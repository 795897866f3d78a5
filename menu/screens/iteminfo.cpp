// The item information screen: what the highlighted entry is and, for an
// item with a batch file, everything its RunProg line says, with the keys
// that edit the file, delete it or delete the program's directory tree.
#include "menu/screens/iteminfo.h"

#include <cstdio>
#include <cstring>

#include "menu/catalogue/parser.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/maintenance/deletion.h"
#include "menu/maintenance/maintenance.h"
#include "menu/screens/menuscreen.h"
#include "menu/screentools/screentools.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"

enum { ATTR_LABEL = 0x07, ATTR_VALUE = 0x0F, FIRST_ARGUMENT = 6, LAST_ARGUMENT = 9 };

static const char KEYS_WITH_BATCH[] =
    "Alt-E:Edit Batch, Alt-D:Delete Batch, Alt-X:Delete PROGRAM, any other key:Done";
static const char KEYS_WITHOUT_BATCH[] = "Press a key to continue....";

// Why the batch file of the entry shown is no RunProg batch file, as the
// one parse of this opening found.
static short InfoParseProblem = BATCH_PARSED;

// The level name of a sub-menu entry '[  Sub-Menu GAMES  ]': its text from
// the 13th character on, less the closing "  ]".  A text too short to hold
// both (only a hand-made description can be) gives what lies between.
static void SubMenuNameOf(const char* entry, char* name, int size) {
    int len = (int)strlen(entry);
    int start = 12, count = len - start - 3;
    if (count < 0) count = 0;
    if (start > len) start = len;
    CopyBounded(name, size, entry + start, count);
}

static void LabelAndValue(int row, const char* label, const char* value) {
    GotoXY(2, row);
    TextAttr(ATTR_LABEL);
    CPuts(label);
    TextAttr(ATTR_VALUE);
    CPuts(value);
    TextAttr(ATTR_LABEL);
}

static void TextOrLabelAndValue(int row, const char* label, const char* value, const char* none) {
    if (value[0] != '\0') {
        LabelAndValue(row, label, value);
        return;
    }
    GotoXY(2, row);
    CPuts(none);
}

// Rows 7 to 23: what the RunProg line and the lines around it say.
static void DrawRunProgWords() {
    LabelAndValue(7, "Program drive       : ", WordList[W_DRIVE]);
    LabelAndValue(9, "Program path        : ", WordList[W_DIRECTORY]);
    LabelAndValue(11, "Program executable  : ", WordList[W_PROGRAM]);
    GotoXY(2, 13);
    if (NumOfWords == FIRST_ARGUMENT) {
        CPuts("No arguments are passed to the executable by the batch file.\n");
    } else {
        CPuts("Arguments passed to the program by the batch file:");
        for (int k = 1; k <= NumOfWords - FIRST_ARGUMENT && FIRST_ARGUMENT - 1 + k <= LAST_ARGUMENT; k++) {
            char label[LINE_BUF];
            snprintf(label, sizeof label, "Argument #%d         : ", k);
            LabelAndValue(13 + k, label, WordList[FIRST_ARGUMENT - 1 + k]);
        }
    }
    TextOrLabelAndValue(19, "Pre-execute command : ", WordList[W_PRE], "There is no pre-execution command");
    TextOrLabelAndValue(21, "Post-execute command: ", WordList[W_POST], "There is no post-execution command");
    TextOrLabelAndValue(23, "Program Sub-Menu(s) : ", WordList[W_SUBMENU],
                        "The program is displayed in the Main Menu");
}

static void DrawItemLayout(const DisplayedItem* entry, short parsed, const char* fileName) {
    LabelAndValue(3, "Batch file name     : ", entry->BatchName);
    LabelAndValue(5, "Program Description : ", entry->Name);
    if (parsed) {
        DrawRunProgWords();
        return;
    }
    GotoXY(2, 22);
    if (InfoParseProblem == BATCH_NOT_CP437)
        CPrintf("%s holds a character that code page 437 lacks!\n", fileName);
    else
        CPrintf("%s is not a RunProg batch file!\n", fileName);
    CPuts(" No further information is available.\n");
}

// The first rule that applies decides the body; the tail entries are told
// by their distance from the end of the list, entry 1 of a sub-menu is its
// return entry.
static void DrawBody(int i, short parsed, const char* fileName) {
    const DisplayedItem* entry = &DisplayedItemList[i];
    int n = NumOfDisplayedItems;
    char name[LINE_BUF];
    if (i == 0) {
        CPuts("Selecting this item should return you to the parent process, usually DOS!");
    } else if (i == n - 1) {
        CPuts("Selecting this item causes the Menu program to refresh the list of menu items\n");
        CPrintf(" by scanning all of the batch files in the path %s for RunProg files.\n", PathToBatch);
    } else if (i == n - 2) {
        CPuts("Selecting this option allows you to create a new RunProg batch file by\n");
        CPuts(" entering the batch name and the necessary RunProg parameters.\n");
    } else if (i == n - 3) {
        CPuts("Selecting this option allows you to edit the current configuration of\n");
        CPuts(" Harbourne by editting the file DOSPILOT.CFG.\n");
    } else if (entry->Name[0] == '[' && i == 1 && SubMenuDepth == 1) {
        CPuts("Selecting this option will take you back to the Main Menu.");
    } else if (entry->Name[0] == '[' && i == 1 && SubMenuDepth > 1) {
        CPuts("Selecting this option will take you back to the Sub-Menu,\n");
        CPrintf(" %s.\n", SubMenu[SubMenuDepth - 1]);
    } else if (entry->Name[0] == '[') {
        SubMenuNameOf(entry->Name, name, sizeof name);
        CPuts("Selecting this option will take you to a Sub-Menu of the current one,\n");
        CPrintf(" namely %s.\n", name);
    } else {
        DrawItemLayout(entry, parsed, fileName);
    }
}

// Row 24, blank, is the one a terminal of 24 rows leaves out.
static void DrawItemInfo(int i, short parsed, const char* fileName) {
    SetCursorType(CURSOR_HIDDEN);
    SetSpareRow(24);
    ClrScr();
    ShowBar(1, "Program Information");
    GotoXY(2, 3);
    DrawBody(i, parsed, fileName);
    TextAttr(ATTR_LABEL);
    ShowBar(SCREEN_ROWS, DisplayedItemList[i].BatchName[0] != '\0' ? KEYS_WITH_BATCH : KEYS_WITHOUT_BATCH);
}

// Waits with the menu's idle rule: the saver after a minute without a key,
// the screen as it was afterwards and the wait going on.  A click closes
// the screen as a key does; the wheel has nothing to move here.
static int WaitForInfoKey() {
    LastUsed = CalendarNow();
    for (;;) {
        while (!KbHit()) IdlePass();
        int key = BiosKey();
        int action = key == KEY_MOUSE ? LastMouse().action : MOUSE_NONE;
        if (action != MOUSE_WHEEL_UP && action != MOUSE_WHEEL_DOWN) return key;
    }
}

// 1 when the maintenance key changed the lists (the screen then closes),
// 0 when it did nothing, -1 for any other key.
static short ActOnInfoKey(int key, short parsed, int i) {
    switch (key) {
    case KEY_ALT_E: return EditViewedBatch(parsed, i);
    case KEY_ALT_D: return DeleteViewedBatch(parsed, i);
    case KEY_ALT_X: return DeleteViewedProg(parsed, i);
    default: return -1;
    }
}

void DisplayItemInfo(int current, int first) {
    if (current < 0 || current >= NumOfDisplayedItems) return;
    bool hasBatch = DisplayedItemList[current].BatchName[0] != '\0';
    char fileName[LINE_BUF] = "";
    short parsed = 0;
    ClrScr();
    if (hasBatch) {
        // The one parse of this opening: the maintenance keys work on the
        // words it leaves in WordList.
        JoinBounded(fileName, sizeof fileName, PathToBatch, DisplayedItemList[current].BatchName);
        GotoXY(1, 24);
        parsed = ParseBatch(fileName);
        InfoParseProblem = BatchProblem;
    }
    for (;;) {
        DrawItemInfo(current, parsed, fileName);
        int key = WaitForInfoKey();
        if (!hasBatch) break;
        short changed = ActOnInfoKey(key, parsed, current);
        LastUsed = CalendarNow();
        if (changed != 0) break;
    }
    ClrKeyBuffer();
    DisplayInformation();
    DisplayChoices(first, current);
}
