// Alt-X: deleting the whole directory tree of the program of the item
// shown.  The item's batch file stays; the item leaves the lists.
#include <cstring>

#include "menu/catalogue/parser.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/menuscreen.h"
#include "menu/maintenance/deletion.h"
#include "menu/maintenance/fieldedit.h"
#include "menu/maintenance/maintenance.h"
#include "menu/maintenance/treeguard.h"
#include "platform/console.h"

static bool IsAnyStandardDrive(const char* drive) {
    return UpperChar(drive[0]) == 'X' && drive[1] == ':' && drive[2] == '\0';
}

// Why a tree may not go, as the error row says it; nullptr when it may.
static const char* RefusalOf(TreeVerdict verdict) {
    switch (verdict) {
    case TREE_MAY_GO: return nullptr;
    case TREE_BAD_NAME: return "The program's drive or path names no directory that can be deleted!";
    case TREE_IS_ROOT: return "The program path is the root of the drive and cannot be deleted!";
    case TREE_OUTSIDE_DRIVE: return "The program directory lies outside its drive and cannot be deleted!";
    case TREE_HOLDS_BATCH: return "The program directory holds the batch directory: it cannot be deleted!";
    case TREE_HOLDS_MENU: return "The program directory holds the menu program: it cannot be deleted!";
    }
    return nullptr;
}

// Every drive the deletion would reach is checked before anything goes:
// for drive X each standard drive, in the order of the list.
static const char* RefusalForTree(const char* drive, const char* path) {
    if (!IsAnyStandardDrive(drive)) return RefusalOf(CheckTreeMayGo(drive, path));
    for (const char* d = StandardDriveList; *d != '\0'; d++) {
        char one[3] = {*d, ':', '\0'};
        const char* refusal = RefusalOf(CheckTreeMayGo(one, path));
        if (refusal != nullptr) return refusal;
    }
    return nullptr;
}

static void ShowDeletionScreen(const char* name) {
    ClrScr();
    char title[SCREEN_COLS];
    CopyBounded(title, sizeof title, "Deleting '");
    AppendBounded(title, sizeof title, name);
    AppendBounded(title, sizeof title, "'....");
    ShowBar(1, title);
    ShowBar(SCREEN_ROWS, "Please wait");
    GotoXY(1, 3);
}

static void KillTree(const char* drive, const char* path) {
    if (!IsAnyStandardDrive(drive)) {
        KillDir(drive, path);
        return;
    }
    for (const char* d = StandardDriveList; *d != '\0'; d++) {
        char one[3] = {*d, ':', '\0'};
        KillDir(one, path);
    }
}

short DeleteViewedProg(int parsed, int index) {
    if (parsed == 0) {
        BatchError("The batch file could not be read and the program cannot be deleted!");
        return 0;
    }
    if (index < 0 || index >= NumOfDisplayedItems) return 0;
    const char* drive = WordList[W_DRIVE];
    const char* path = WordList[W_DIRECTORY];
    const char* refusal = RefusalForTree(drive, path);
    if (refusal != nullptr) {
        BatchError(refusal);
        return 0;
    }
    char tree[LINE_BUF];
    JoinBounded(tree, sizeof tree, drive, path);
    AskDeletion("Remove directory '", tree, "' [Y/N]? ");
    if (Confirm() == 0) return 0;
    ShowDeletionScreen(DisplayedItemList[index].Name);
    KillTree(drive, path);
    return DropDeletedItem(index);
}
