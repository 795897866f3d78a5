// Another session's change of the catalogue, taken into this session's
// menu: when MENULIST.DAT on disk is no longer the version this session
// read or wrote, it is read again and the level shown is built anew, with
// the highlight on the same entry where it is still there.
#include <cstring>

#include "menu/catalogue/menufile.h"
#include "menu/common/textbuf.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"

// The entry that has this name and batch name, or -1.
static int FindDisplayed(const char* name, const char* batchName) {
    for (int i = 0; i < NumOfDisplayedItems; i++)
        if (strcmp(DisplayedItemList[i].Name, name) == 0 && strcmp(DisplayedItemList[i].BatchName, batchName) == 0)
            return i;
    return -1;
}

short FollowMenuFile() {
    if (!MenuFileChanged()) return 0;
    char name[LINE_BUF] = "", batchName[sizeof DisplayedItemList[0].BatchName] = "";
    if (CurrentChoice >= 0 && CurrentChoice < NumOfDisplayedItems) {
        CopyBounded(name, sizeof name, DisplayedItemList[CurrentChoice].Name);
        CopyBounded(batchName, sizeof batchName, DisplayedItemList[CurrentChoice].BatchName);
    }
    int row = CurrentChoice - FirstChoice;
    // A file that has gone leaves the menu as it is.
    if (!ReloadMenuFile()) return 0;
    RebuildAndClimb();
    int found = FindDisplayed(name, batchName);
    if (found >= 0) CurrentChoice = (short)found;
    // The highlight stays on its row where the list allows it.
    FirstChoice = (short)(CurrentChoice - row < 0 ? 0 : CurrentChoice - row);
    SetupInfoLine();
    return 1;
}
