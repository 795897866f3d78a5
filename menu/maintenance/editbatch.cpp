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
#include "menu/display/infoline.h"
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
    // The batch file first: a failure afterwards leaves a file that the
    // next refresh lists, never an item whose file is not there.
    WriteBatch();
    // The item goes into the catalogue as it is on disk now, which another
    // session may have changed since this one read it.  An absent program
    // that is left off the menu changes nothing but the batch directory.
    LockMenuFile();
    ReloadMenuFile();
    if (AddNewItem() == 1) WriteItemList();
    UnlockMenuFile();
    RebuildAndClimb();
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
    // The file the entry was read from: rewritten, and deleted on a rename.
    char oldFile[LINE_BUF];
    JoinBounded(oldFile, sizeof oldFile, PathToBatch, entry->BatchName);
    if (!KeepViewedBatch(oldFile)) return 0;
    FillFormFromEntry(entry);
    RememberFilledForm();
    char oldName[LINE_BUF];
    char oldSubMenu[LINE_BUF];
    CopyBounded(oldName, sizeof oldName, BatchField[BF_NAME]);
    CopyBounded(oldSubMenu, sizeof oldSubMenu, BatchField[BF_SUBMENU]);

    ClrScr();
    ShowBar(1, "Edit/Rename an existing batch file");
    if (EditBatch(oldName) == 1) return 0;

    // The file under its (new) name first, then MENULIST.DAT, and only then
    // is the old file deleted: whatever fails, and wherever the program is
    // stopped, the old file is still there and the catalogue names a file
    // that exists.
    if (!RewriteViewedBatch(oldFile)) return 0;
    LockMenuFile();
    ReloadMenuFile();
    RemoveDisplayedItem(index, oldSubMenu);
    CheckStillFound();
    AddNewItem();
    WriteItemList();
    UnlockMenuFile();
    if (CompareNoCase(BatchField[BF_NAME], oldName) != 0) DeleteFile(oldFile);
    RebuildAndClimb();
    SetupInfoLine();
    return 1;
}
