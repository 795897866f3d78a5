// The two flows that open the batch form: "CREATE NEW BATCH FILE", a new
// RunProg batch file put on the menu at once, and Alt-E on the item
// information screen, the item's batch file edited, renamed or moved to
// another sub-menu.  Both bring the lists up to date in place, without a
// rescan of the batch directory.
#include "menu/maintenance/maintenance.h"

#include <cstring>

#include "menu/catalogue/menufile.h"
#include "menu/catalogue/parser.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/maintenance/batchform.h"
#include "menu/screentools/screentools.h"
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

enum { MAX_NAME = 8 };

// The name of a batch file without its extension.  Catalogued names end in
// ".BAT"; a name from a hand-edited MENULIST.DAT may not, and is then taken
// up to its first point, at most the eight characters of a name.
static void NameWithoutExtension(char* name, int size, const char* batchName) {
    int n = 0;
    while (batchName[n] != '\0' && batchName[n] != '.' && n < MAX_NAME) n++;
    CopyBounded(name, size, batchName, n);
}

// The form as the entry and its parsed file say: the description as the
// catalogue shows it, the drive letter without its colon, the words of
// the call line, both commands and the entry's sub-menu.
static void FillFormFromEntry(const DisplayedItem* entry) {
    for (auto& field : BatchField) field[0] = '\0';
    NameWithoutExtension(BatchField[BF_NAME], LINE_BUF, entry->BatchName);
    CopyBounded(BatchField[BF_DESCRIPTION], LINE_BUF, entry->Name);
    CopyBounded(BatchField[BF_DRIVE], LINE_BUF, WordList[W_DRIVE], 1);
    CopyBounded(BatchField[BF_PATH], LINE_BUF, WordList[W_DIRECTORY]);
    CopyBounded(BatchField[BF_EXECUTABLE], LINE_BUF, WordList[W_PROGRAM]);
    for (int word = W_PROGRAM + 1; word <= W_PROGRAM + 4; word++)
        if (NumOfWords > word) CopyBounded(BatchField[BF_ARG1 + word - W_PROGRAM - 1], LINE_BUF, WordList[word]);
    CopyBounded(BatchField[BF_PRE], LINE_BUF, WordList[W_PRE]);
    CopyBounded(BatchField[BF_POST], LINE_BUF, WordList[W_POST]);
    CopyBounded(BatchField[BF_SUBMENU], LINE_BUF, entry->SubMenuPath);
}

short EditViewedBatch(int parsed, int index) {
    if (parsed == 0 || index < 0 || index >= NumOfDisplayedItems || DisplayedItemList[index].BatchName[0] == '\0') {
        BatchError("The batch file could not be read and cannot be editted!");
        return 0;
    }
    const DisplayedItem* entry = &DisplayedItemList[index];
    FillFormFromEntry(entry);
    char oldName[LINE_BUF];
    char oldSubMenu[LINE_BUF];
    char oldFile[LINE_BUF];
    CopyBounded(oldName, sizeof oldName, BatchField[BF_NAME]);
    CopyBounded(oldSubMenu, sizeof oldSubMenu, BatchField[BF_SUBMENU]);
    // The file deleted on a rename is the one the entry was read from.
    JoinBounded(oldFile, sizeof oldFile, PathToBatch, entry->BatchName);

    ClrScr();
    ShowBar(1, "Edit/Rename an existing batch file");
    if (EditBatch(oldName) == 1) return 0;

    // The old file goes first, then MENULIST.DAT, then the new file.
    RemoveDisplayedItem(index, oldSubMenu);
    if (CompareNoCase(BatchField[BF_NAME], oldName) != 0) DeleteFile(oldFile);
    CheckStillFound();
    AddNewItem();
    WriteItemList();
    WriteBatch();
    RebuildAndClimb();
    return 1;
}
