// The form's item into the catalogue, in place of every item of its batch
// name, so that the catalogue never holds two items of one batch file.
#include "menu/maintenance/maintenance.h"

#include <cstring>

#include "menu/catalogue/presence.h"
#include "menu/catalogue/store.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/maintenance/batchform.h"
#include "menu/maintenance/itemremoval.h"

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
