// The displayed list of the level shown, and the two forms of the sub-menu
// path: the comma-joined CurrentSubMenu and its level names in SubMenu.
#include "menu/display/displist.h"

#include <cstring>

#include "menu/catalogue/store.h"
#include "menu/common/textbuf.h"
#include "platform/process.h"

DisplayedItem DisplayedItemList[MAX_DISPLAYED];
short NumOfDisplayedItems = 0;
char CurrentSubMenu[LINE_BUF] = "";
char SubMenu[MAX_DEPTH + 1][LINE_BUF];
short SubMenuDepth = 0;
short FirstChoice = 0;
short CurrentChoice = 0;

static const char SUBMENU_PREFIX[] = "[  Sub-Menu ";
static const char SUBMENU_SUFFIX[] = "  ]";
static const char RETURN_PREFIX[] = "[  Return to Sub-Menu ";
enum { LIST_BEFORE_TAIL = MAX_DISPLAYED - 3, SCREEN_WIDTH = 80 };
// A sub-menu's list always holds its five fixed entries (exit, return and
// the three tail entries); five means the level has nothing of its own left.
enum { FIXED_SUBMENU_ENTRIES = 5 };

// Appends one entry.  Callers keep N below MAX_DISPLAYED (RefreshSubMenu
// stops at LIST_BEFORE_TAIL, leaving room for the tail); the test here only
// guards the table itself.
static DisplayedItem* AppendEntry(const char* name, const char* batchName, const char* path) {
    if (NumOfDisplayedItems < 0 || NumOfDisplayedItems >= MAX_DISPLAYED) return nullptr;
    DisplayedItem* entry = &DisplayedItemList[NumOfDisplayedItems++];
    CopyBounded(entry->Name, sizeof entry->Name, name);
    CopyBounded(entry->BatchName, sizeof entry->BatchName, batchName);
    CopyBounded(entry->SubMenuPath, sizeof entry->SubMenuPath, path);
    return entry;
}

void NewDisplayedItemList() {
    NumOfDisplayedItems = 0;
    AppendEntry("EXIT FROM MENU", "", "");
}

void AddEndDisplayedItems() {
    AppendEntry("EDIT SYSTEM CONFIGURATION", "", "");
    AppendEntry("CREATE NEW BATCH FILE", "", "");
    AppendEntry("REFRESH MENU ITEM LIST", "", "");
}

// Centres every Name in exactly 80 columns, the odd space going right.  A
// Name wider than the screen (possible only for texts of 81 characters)
// shows its first 80 characters, so every row still fills the screen once.
void PadDisplayedNames() {
    for (int i = 0; i < NumOfDisplayedItems && i < MAX_DISPLAYED; i++) {
        DisplayedItem* entry = &DisplayedItemList[i];
        int len = (int)strnlen(entry->Name, sizeof entry->Name);
        if (len > SCREEN_WIDTH) len = SCREEN_WIDTH;
        int left = (SCREEN_WIDTH - len) / 2;
        memset(entry->DisplayName, ' ', SCREEN_WIDTH);
        memcpy(entry->DisplayName + left, entry->Name, (size_t)len);
        entry->DisplayName[SCREEN_WIDTH] = '\0';
    }
}

// Path to levels.  The first character is never a separator, so a leading
// comma stays in the first name; a trailing comma adds no level.
short SplitCurrentSubMenu() {
    SubMenuDepth = 0;
    SubMenu[0][0] = '\0';
    int len = (int)strnlen(CurrentSubMenu, sizeof CurrentSubMenu);
    int start = 0;
    while (start < len) {
        int end = start == 0 ? 1 : start;
        while (end < len && CurrentSubMenu[end] != ',') end++;
        if (SubMenuDepth == MAX_DEPTH) return 1;
        SubMenuDepth++;
        CopyBounded(SubMenu[SubMenuDepth], LINE_BUF, CurrentSubMenu + start, end - start);
        start = end + 1;
    }
    return 0;
}

// Levels to path.  A depth outside 0..10 (only a caller's mistake could
// make one) is taken as its nearest bound rather than read past SubMenu.
void FormCurrentSubMenu() {
    if (SubMenuDepth < 0) SubMenuDepth = 0;
    if (SubMenuDepth > MAX_DEPTH) SubMenuDepth = MAX_DEPTH;
    CurrentSubMenu[0] = '\0';
    for (int level = 1; level <= SubMenuDepth; level++) {
        if (level > 1) AppendBounded(CurrentSubMenu, LINE_BUF, ",");
        AppendBounded(CurrentSubMenu, LINE_BUF, SubMenu[level]);
    }
}

// The return entry of a sub-menu two or more levels deep.  Its text is only
// shown (the main loop knows it by its index), so a parent name too long
// for the screen is cut and the closing "  ]" kept: the row still reads as
// a whole entry of at most 80 characters.
static void AppendParentReturnEntry() {
    SubMenuDepth--;
    FormCurrentSubMenu();
    const char* parent = SubMenu[SubMenuDepth];
    int room = SCREEN_WIDTH - (int)(sizeof RETURN_PREFIX - 1) - (int)(sizeof SUBMENU_SUFFIX - 1);
    char text[LINE_BUF];
    CopyBounded(text, sizeof text, RETURN_PREFIX);
    AppendBounded(text, sizeof text, parent, room);
    AppendBounded(text, sizeof text, SUBMENU_SUFFIX);
    AppendEntry(text, "", CurrentSubMenu);
    SubMenuDepth++;
    FormCurrentSubMenu();
}

// The store's entries of the level being listed, by their indices.
static short LevelEntries[MAX_ITEMS];

// Builds the list of the level named by CurrentSubMenu.
void RefreshSubMenu() {
    SplitCurrentSubMenu();
    NewDisplayedItemList();
    if (SubMenuDepth == 1)
        AppendEntry("[  Return to the Main Menu  ]", "", "");
    else if (SubMenuDepth >= 2)
        AppendParentReturnEntry();

    int found = 0;
    for (int i = 0; i < NumOfItems && i < MAX_ITEMS; i++)
        if (strcmp(ItemList[i].SubMenuPath, CurrentSubMenu) == 0) LevelEntries[found++] = (short)i;
    // A catalogue whose sort waits until the first frame is shown: the
    // level's own entries are put in the order the sort will give them.
    if (SortIsPending()) SortEntryIndices(LevelEntries, found);
    for (int k = 0; k < found; k++) {
        const MenuItem* item = &ItemList[LevelEntries[k]];
        // The list has room for the whole catalogue and its fixed entries,
        // so this only guards the table against a store larger than it.
        if (NumOfDisplayedItems >= LIST_BEFORE_TAIL) {
            StdPrintf("\nError! Sub-Menu too full!\n");
            ExitProgram(1);
        }
        AppendEntry(item->Description, item->BatchName, item->SubMenuPath);
    }
    AddEndDisplayedItems();
    PadDisplayedNames();

    // A position restored from outside may point anywhere; every index
    // that later reaches the table must lie inside the list.
    if (CurrentChoice < 0) CurrentChoice = 0;
    if (FirstChoice < 0) FirstChoice = 0;
    if (CurrentChoice >= NumOfDisplayedItems) {
        CurrentChoice = NumOfDisplayedItems - 1;
        if (CurrentChoice < FirstChoice) FirstChoice = CurrentChoice;
    }
}

int SubMenuEntryLevel(const char* text, char* name, int size) {
    int len = (int)strlen(text);
    int prefix = (int)(sizeof SUBMENU_PREFIX - 1);
    int suffix = (int)(sizeof SUBMENU_SUFFIX - 1);
    if (len < prefix + suffix) return 0;
    if (strncmp(text, SUBMENU_PREFIX, (size_t)prefix) != 0) return 0;
    if (strcmp(text + len - suffix, SUBMENU_SUFFIX) != 0) return 0;
    if (len - prefix - suffix > size - 1) return 0;
    CopyBounded(name, size, text + prefix, len - prefix - suffix);
    return 1;
}

// Enters the sub-menu of entry choice, or goes up a level for the return
// entry.  An entry that names no sub-menu, or whose path would not fit
// CurrentSubMenu whole, leaves the level and the highlight as they are: a
// cut path would show a level that no item belongs to.
void ChangeSubMenu(int choice) {
    if (choice == 1 && SubMenuDepth == 1) {
        CurrentSubMenu[0] = '\0';
        CurrentChoice = 0;
    } else if (choice == 1 && SubMenuDepth >= 2) {
        SubMenuDepth--;
        FormCurrentSubMenu();
        CurrentChoice = 1;
    } else {
        char name[LINE_BUF];
        int known = choice >= 0 && choice < NumOfDisplayedItems &&
                    SubMenuEntryLevel(DisplayedItemList[choice].Name, name, sizeof name);
        int pathLen = 0;
        if (known) pathLen = (int)strlen(CurrentSubMenu) + (SubMenuDepth > 0 ? 1 : 0) + (int)strlen(name);
        if (!known || pathLen > LINE_BUF - 1) {
            RefreshSubMenu();
            return;
        }
        if (SubMenuDepth > 0) AppendBounded(CurrentSubMenu, LINE_BUF, ",");
        AppendBounded(CurrentSubMenu, LINE_BUF, name);
        CurrentChoice = 1;
    }
    RefreshSubMenu();
    FirstChoice = 0;
}

void RebuildAndClimb() {
    RefreshSubMenu();
    while (SubMenuDepth > 0 && NumOfDisplayedItems <= FIXED_SUBMENU_ENTRIES) {
        SubMenu[SubMenuDepth][0] = '\0';   // the level left holds no name any more
        SubMenuDepth--;
        FormCurrentSubMenu();
        RefreshSubMenu();
    }
}
