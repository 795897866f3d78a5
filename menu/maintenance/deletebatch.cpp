// Alt-D: deleting the RunProg batch file of the item shown.  The program's
// own files are not touched.
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/maintenance/deletion.h"
#include "menu/maintenance/fieldedit.h"
#include "menu/maintenance/maintenance.h"

short DeleteViewedBatch(int parsed, int index) {
    if (parsed == 0) {
        BatchError("The batch file could not be read and cannot be Deleted!");
        return 0;
    }
    if (index < 0 || index >= NumOfDisplayedItems) return 0;
    char name[LINE_BUF];
    JoinBounded(name, sizeof name, PathToBatch, DisplayedItemList[index].BatchName);
    AskDeletion("Delete batch file '", name, "' [Y/N]? ");
    if (Confirm() == 0) return 0;
    DeleteFile(name);
    return DropDeletedItem(index);
}
