// Removing a catalogue entry, and with it the sub-menu entries of levels
// that it leaves empty, up to the main menu.
#include "menu/maintenance/maintenance.h"

#include <cstring>

#include "menu/catalogue/store.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/display/displist.h"
#include "menu/maintenance/itemremoval.h"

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
    memmove(&ItemList[index], &ItemList[index + 1], sizeof(MenuItem) * (size_t)(NumOfItems - index - 1));
    NumOfItems--;
    if (position != nullptr && index < *position) (*position)--;
}

void RemoveItemAt(int index, const char* subMenu, short* position) {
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
