// "CREATE NEW BATCH FILE": a new RunProg batch file from the batch form,
// put on the menu at once without a rescan of the batch directory.
#include "menu/maintenance/maintenance.h"

#include "menu/catalogue/menufile.h"
#include "menu/common/textbuf.h"
#include "menu/display/displist.h"
#include "menu/display/menuscreen.h"
#include "menu/maintenance/batchform.h"
#include "platform/console.h"

void AddNewBatch() {
    ClrScr();
    ShowBar(1, "Create a new batch file");
    for (auto& field : BatchField) field[0] = '\0';
    // The new item goes into the level the user is in unless changed.
    CopyBounded(BatchField[BF_SUBMENU], LINE_BUF, CurrentSubMenu);
    if (EditBatch("") == 1) return;
    // MENULIST.DAT first, then the batch file.  An absent program that is
    // left off the menu changes nothing but the batch directory.
    if (AddNewItem() == 1) {
        WriteItemList();
        RebuildAndClimb();
    }
    WriteBatch();
}
