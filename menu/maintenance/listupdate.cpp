// The catalogue updates of the maintenance flows, made in place without a
// rescan: the form's item added, entries removed with the levels they
// leave empty, and the items whose programs have gone.
#include "menu/maintenance/maintenance.h"

#include <cstring>

#include "menu/catalogue/parser.h"
#include "menu/catalogue/presence.h"
#include "menu/catalogue/store.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/maintenance/batchform.h"

// Removing a catalogue entry, and with it the sub-menu entries of levels
// that it leaves empty, up to the main menu.

// The path of the level that a synthesised entry leads into: its own path,
// a comma when that is not the main menu, and the level name inside
// "[  Sub-Menu name  ]".  False for any entry that is not of exactly that
// form, among them items whose own description merely begins with "["
// (they have a batch name), and for a path that would not fit.
static bool LevelEntryLeadsTo(const MenuItem* m, char* path, int size) {
    if (m->BatchName[0] != '\0') return false;
    char name[LINE_BUF];
    if (!SubMenuEntryLevel(m->Description, name, sizeof name)) return false;
    if (!CopyBounded(path, size, m->SubMenuPath)) return false;
    if (path[0] != '\0' && !AppendBounded(path, size, ",")) return false;
    return AppendBounded(path, size, name);
}

static bool LevelHasEntries(const char* level) {
    for (int i = 0; i < NumOfItems; i++)
        if (strcmp(ItemList[i].SubMenuPath, level) == 0) return true;
    return false;
}

static int EntryLeadingTo(const char* level) {
    for (int i = 0; i < NumOfItems; i++) {
        char path[LINE_BUF];
        if (LevelEntryLeadsTo(&ItemList[i], path, sizeof path) && strcmp(path, level) == 0) return i;
    }
    return -1;
}

static void DropEntry(int index, short* position) {
    RemoveStoreEntry(index);
    if (position != nullptr && index < *position) (*position)--;
}

// RemoveItem, keeping *position on the same entry: a sub-menu entry that
// the removal takes away from before *position moves it one place down,
// so that a walk looking again at *position sees the entry that followed
// the removed one, never skipping it.
static void RemoveItemAt(int index, const char* subMenu, short* position) {
    if (index < 0 || index >= NumOfItems) return;
    // The level is taken before the entry goes; it is the one that may now
    // be empty.
    char level[LINE_BUF];
    CopyBounded(level, sizeof level, subMenu[0] != '\0' ? subMenu : ItemList[index].SubMenuPath);
    DropEntry(index, position);
    // No entry leads into the main menu.
    if (NumOfItems == 0 || level[0] == '\0' || LevelHasEntries(level)) return;
    int entry = EntryLeadingTo(level);
    if (entry >= 0) RemoveItemAt(entry, "", position);
}

void RemoveItem(int index, const char* subMenu) {
    RemoveItemAt(index, subMenu, nullptr);
}

// The form's item into the catalogue, in place of every item of its batch
// name, so that the catalogue never holds two items of one batch file.
short AddNewItem() {
    char batchName[LINE_BUF];
    JoinBounded(batchName, sizeof batchName, BatchField[BF_NAME], ".BAT");
    short changed = 0;
    for (short i = 0; i < NumOfItems;) {
        if (CompareNoCase(ItemList[i].BatchName, batchName) == 0) {
            RemoveItemAt(i, "", &i);
            changed = 1;
        } else {
            i++;
        }
    }
    // An absent program is left off the menu only while absent programs are
    // omitted; its batch file is written all the same.
    if (ProgramFound(BatchField[BF_DRIVE], BatchField[BF_PATH], BatchField[BF_EXECUTABLE]) ||
        strcmp(OmitAbsentPrograms, "N") == 0) {
        StoreItem(BatchField[BF_DESCRIPTION], batchName, BatchField[BF_SUBMENU]);
        SortItemList();
        return 1;
    }
    return changed;
}

// Removing a displayed entry together with its catalogue items.
void RemoveDisplayedItem(int index, const char* subMenu) {
    if (index < 0 || index >= NumOfDisplayedItems) return;
    char batchName[sizeof(DisplayedItem::BatchName)];
    CopyBounded(batchName, sizeof batchName, DisplayedItemList[index].BatchName);
    if (batchName[0] != '\0') {
        // The level given is the entry's own; a second item of the same
        // file in another level (only a hand-edited MENULIST.DAT has one)
        // has its own level looked at, so that no entry leading into a
        // level left empty stays behind.
        for (short i = 0; i < NumOfItems;) {
            if (strcmp(ItemList[i].BatchName, batchName) != 0) {
                i++;
                continue;
            }
            const char* level = strcmp(ItemList[i].SubMenuPath, subMenu) == 0 ? subMenu : "";
            RemoveItemAt(i, level, &i);
        }
    }
    memmove(&DisplayedItemList[index], &DisplayedItemList[index + 1],
            sizeof(DisplayedItem) * (size_t)(NumOfDisplayedItems - index - 1));
    NumOfDisplayedItems--;
}

// After a change on disk, the catalogue loses the items whose programs
// can no longer be found, while absent programs are omitted.
void CheckStillFound() {
    for (short i = 0; i < NumOfItems;) {
        const MenuItem* m = &ItemList[i];
        // Every catalogued file is parsed, whatever the flag holds; a file
        // that cannot be opened says so and keeps its item.
        if (m->BatchName[0] != '\0') {
            char name[LINE_BUF];
            bool fits = JoinBounded(name, sizeof name, PathToBatch, m->BatchName);
            if (fits && ParseBatch(name) && strcmp(OmitAbsentPrograms, "Y") == 0 &&
                !ProgramFound(WordList[W_DRIVE], WordList[W_DIRECTORY], WordList[W_PROGRAM])) {
                RemoveItemAt(i, "", &i);
                continue;
            }
        }
        i++;
    }
}
