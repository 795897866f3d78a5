// Removing a displayed entry together with its catalogue items.
#include "menu/maintenance/maintenance.h"

#include <cstring>

#include "menu/catalogue/store.h"
#include "menu/common/textbuf.h"
#include "menu/display/displist.h"
#include "menu/maintenance/itemremoval.h"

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
