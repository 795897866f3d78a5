// Deleting from the item information screen: Alt-D deletes the item's
// RunProg batch file (the program's own files are not touched), Alt-X the
// whole directory tree of its program (the batch file stays).  Both ask
// first and bring the lists up to date afterwards; the tree deletion is
// refused for any directory its guard does not let go.
#include "menu/maintenance/deletion.h"

#include <cstring>
#include <string>

#include "menu/catalogue/menufile.h"
#include "menu/catalogue/parser.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "menu/config/config.h"
#include "menu/display/displist.h"
#include "menu/display/infoline.h"
#include "menu/maintenance/maintenance.h"
#include "menu/screentools/screentools.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/treedelete.h"

// The question of both deletions, and the lists after them.
void AskDeletion(const char* before, const char* name, const char* after) {
    char question[SCREEN_COLS];                  // at most 79 characters
    int room = (int)sizeof question - 1 - (int)strlen(before) - (int)strlen(after);
    CopyBounded(question, sizeof question, before);
    AppendBounded(question, sizeof question, name, room);
    AppendBounded(question, sizeof question, after);
    GotoXY(1, SCREEN_ROWS);
    TextColor(15);
    TextBackground(4);
    CPuts(question);
    ClrEol();
    TextColor(7);
    TextBackground(0);
    Beep();
}

// The catalogue as it is on disk now, which another session may have
// changed since this one read it, loses the deleted item.
short DropDeletedItem(int index) {
    LockMenuFile();
    ReloadMenuFile();
    RemoveDisplayedItem(index, "");
    CheckStillFound();
    RebuildAndClimb();
    WriteItemList();
    UnlockMenuFile();
    SetupInfoLine();
    return 1;
}

// Alt-D.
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

// The checks made before a program's directory tree is deleted, once
// before the question and again after Y on the directory then deleted.
// The deletion itself never enters a link or a mount; these checks keep
// the directory it starts from inside its drive and away from the drives'
// roots and the system's own files.
static bool IsDriveWord(const char* drive) {
    char letter = UpperChar(drive[0]);
    return letter >= 'A' && letter <= 'Z' && drive[1] == ':' && drive[2] == '\0';
}

static bool IsTreePath(const char* path) {
    size_t len = strlen(path);
    return len > 0 && path[0] == '\\' && path[len - 1] == '\\';
}

// Deleting the tree would take the directory part of a DOS file name or
// directory with it ("C:\MENU\" of "C:\MENU\DOSPILOT", or of "C:\MENU\"
// itself): the directory, or one on the way to it, is in the tree.
static bool HoldsDirOf(const DeletionTree& tree, const char* dosName) {
    char dir[LINE_BUF];
    CopyBounded(dir, sizeof dir, dosName);
    char* lastSlash = strrchr(dir, '\\');
    if (lastSlash == nullptr) return false;
    lastSlash[1] = '\0';
    std::string host;
    return ResolveDosPath(dir, &host) && tree.Holds(host);
}

static bool HoldsDriveRoot(const DeletionTree& tree) {
    for (int d = 0; d < 26; d++)
        if (DriveMapped(d) && tree.Holds(DriveHostRoot(d))) return true;
    return false;
}

TreeVerdict CheckTreeMayGo(const char* drive, const char* path, DeletionTree* tree) {
    if (!IsDriveWord(drive) || !IsTreePath(path)) return TREE_BAD_NAME;
    if (strcmp(path, "\\") == 0) return TREE_IS_ROOT;
    char dosDir[LINE_BUF];
    if (!JoinBounded(dosDir, sizeof dosDir, drive, path)) return TREE_BAD_NAME;
    // Nothing there, or nothing that can be read: the deletion will not
    // touch anything.
    if (!tree->Open(dosDir) || !tree->IsOpen()) return TREE_MAY_GO;
    std::string root = DriveHostRoot(UpperChar(drive[0]) - 'A');
    if (tree->Is(root)) return TREE_IS_ROOT;
    if (!tree->LiesIn(root)) return TREE_OUTSIDE_DRIVE;
    if (HoldsDriveRoot(*tree)) return TREE_HOLDS_DRIVE;
    if (HoldsDirOf(*tree, PathToBatch)) return TREE_HOLDS_BATCH;
    if (HoldsDirOf(*tree, ProgramPath)) return TREE_HOLDS_MENU;
    return TREE_MAY_GO;
}

const char* TreeRefusal(TreeVerdict verdict) {
    switch (verdict) {
    case TREE_MAY_GO: return nullptr;
    case TREE_BAD_NAME: return "The program's drive or path names no directory that can be deleted!";
    case TREE_IS_ROOT: return "The program path is the root of the drive and cannot be deleted!";
    case TREE_OUTSIDE_DRIVE: return "The program directory lies outside its drive and cannot be deleted!";
    case TREE_HOLDS_DRIVE: return "The program directory holds the root of a drive: it cannot be deleted!";
    case TREE_HOLDS_BATCH: return "The program directory holds the batch directory: it cannot be deleted!";
    case TREE_HOLDS_MENU: return "The program directory holds the menu program: it cannot be deleted!";
    }
    return nullptr;
}

// Alt-X.
static bool IsAnyStandardDrive(const char* drive) {
    return UpperChar(drive[0]) == 'X' && drive[1] == ':' && drive[2] == '\0';
}

// Every drive the deletion would reach is checked before anything goes:
// for drive X each standard drive, in the order of the list.
static const char* RefusalForTree(const char* drive, const char* path) {
    DeletionTree tree;
    if (!IsAnyStandardDrive(drive)) return TreeRefusal(CheckTreeMayGo(drive, path, &tree));
    for (const char* d = StandardDriveList; *d != '\0'; d++) {
        char one[3] = {*d, ':', '\0'};
        const char* refusal = TreeRefusal(CheckTreeMayGo(one, path, &tree));
        if (refusal != nullptr) return refusal;
    }
    return nullptr;
}

// The report leaves row 24 blank (its line ends rest there): a terminal
// of 24 rows leaves it out.
static void ShowDeletionScreen(const char* name) {
    SetSpareRow(24);
    ClrScr();
    char title[SCREEN_COLS];
    CopyBounded(title, sizeof title, "Deleting '");
    AppendBounded(title, sizeof title, name);
    AppendBounded(title, sizeof title, "'....");
    ShowBar(1, title);
    ShowBar(SCREEN_ROWS, "Please wait");
    GotoXY(1, 3);
}

// KillDir on each drive the tree is on, in the order of the list; the
// least of what KillDir said.  A refusal, which checked again after the
// question means that something changed meanwhile, stops it there.
static short KillTree(const char* drive, const char* path) {
    if (!IsAnyStandardDrive(drive)) return KillDir(drive, path);
    short result = KILL_ALL_GONE;
    for (const char* d = StandardDriveList; *d != '\0'; d++) {
        char one[3] = {*d, ':', '\0'};
        short oneResult = KillDir(one, path);
        if (oneResult < result) result = oneResult;
        if (result == KILL_REFUSED) break;
    }
    return result;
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
    short result = KillTree(drive, path);
    if (result == KILL_REFUSED) return 0;
    // The item leaves the menu only with its tree; the report stays in view
    // while the error row says why it stays.
    if (result == KILL_PART_STAYED) {
        BatchError("Part of the program directory could not be deleted: the item stays!");
        return 0;
    }
    return DropDeletedItem(index);
}
