// Deleting from the item information screen: Alt-D deletes the item's
// RunProg batch file (the program's own files are not touched), Alt-X the
// whole directory tree of its program (the batch file stays).  Both ask
// first and bring the lists up to date afterwards; the tree deletion is
// refused for any directory its guard does not let go.
#include "menu/maintenance/deletion.h"

#include <cstring>
#include <filesystem>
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

short DropDeletedItem(int index) {
    RemoveDisplayedItem(index, "");
    CheckStillFound();
    RebuildAndClimb();
    WriteItemList();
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

// The checks made before a program's directory tree is deleted.  The tree
// deletion itself never enters a link; these checks keep the directory it
// starts from inside its drive and away from the system's own files.
namespace fs = std::filesystem;

static bool IsDriveWord(const char* drive) {
    char letter = UpperChar(drive[0]);
    return letter >= 'A' && letter <= 'Z' && drive[1] == ':' && drive[2] == '\0';
}

static bool IsTreePath(const char* path) {
    size_t len = strlen(path);
    return len > 0 && path[0] == '\\' && path[len - 1] == '\\';
}

// The host directory a DOS directory really is, links and ".." resolved;
// false when there is none.
static bool RealDir(const char* dosDir, fs::path* real) {
    std::string host;
    if (!ResolveDosPath(dosDir, &host)) return false;
    std::error_code ec;
    *real = fs::canonical(host, ec);
    return !ec && fs::is_directory(*real, ec);
}

// inner is outer or lies below it.
static bool Within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// The directory part of a DOS file name or directory ("C:\MENU\" of
// "C:\MENU\DOSPILOT", or of "C:\MENU\" itself) lies in the tree.
static bool HoldsDirOf(const fs::path& tree, const char* dosName) {
    char dir[LINE_BUF];
    CopyBounded(dir, sizeof dir, dosName);
    char* lastSlash = strrchr(dir, '\\');
    if (lastSlash == nullptr) return false;
    lastSlash[1] = '\0';
    fs::path real;
    return RealDir(dir, &real) && Within(real, tree);
}

TreeVerdict CheckTreeMayGo(const char* drive, const char* path) {
    if (!IsDriveWord(drive) || !IsTreePath(path)) return TREE_BAD_NAME;
    if (strcmp(path, "\\") == 0) return TREE_IS_ROOT;
    char dosDir[LINE_BUF];
    if (!JoinBounded(dosDir, sizeof dosDir, drive, path)) return TREE_BAD_NAME;
    fs::path tree;
    if (!RealDir(dosDir, &tree)) return TREE_MAY_GO;        // nothing there to delete
    std::error_code ec;
    fs::path root = fs::canonical(DriveHostRoot(UpperChar(drive[0]) - 'A'), ec);
    if (ec) return TREE_MAY_GO;
    if (tree == root) return TREE_IS_ROOT;
    if (!Within(tree, root)) return TREE_OUTSIDE_DRIVE;
    if (HoldsDirOf(tree, PathToBatch)) return TREE_HOLDS_BATCH;
    if (HoldsDirOf(tree, ProgramPath)) return TREE_HOLDS_MENU;
    return TREE_MAY_GO;
}

// Alt-X.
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
