// MENULIST.DAT: the saved catalogue, three lines per item.
#include "menu/catalogue/menufile.h"

#include <cstring>

#include "menu/catalogue/store.h"
#include "menu/common/createfile.h"
#include "menu/common/globals.h"
#include "menu/common/textbuf.h"
#include "platform/filelock.h"
#include "platform/files.h"
#include "platform/process.h"

// Read limits of the three lines of a record, line end included.
enum { DESC_LINE = 81, BATCH_LINE_MAX = 13, PATH_LINE = 81 };

// The version of MENULIST.DAT that the catalogue in memory was last read
// from or written as: another session's change shows as another stamp.
static DosFileStamp KnownStamp;
// The update lock while a change of the catalogue is being made, or -1.
static int UpdateLock = -1;

static void MenuFileName(char* name, int size) {
    JoinBounded(name, size, ProgramPath, "MENULIST.DAT");
}

// One line of at most `limit` characters with its line end.  The rest of a
// longer line (only a hand-edited file has one) is skipped, so that the
// record keeps its three lines and the records after it stay in step; the
// store cuts the text to its field.  False at the end of the file.
static bool ReadRecordLine(DosFile* f, char* buf, int limit) {
    int n = FGetLine(buf, limit + 1, f);
    if (n < 0) return false;
    if (n > 0 && buf[n - 1] == '\n') return true;
    int c;
    do c = FGetC(f);
    while (c != -1 && c != '\n');
    return true;
}

// The whole store from an open MENULIST.DAT, which is closed afterwards.
static void LoadMenuFile(DosFile* f) {
    KnownStamp = StampOfOpenFile(f);
    NewItemList();
    char desc[DESC_LINE + 1];
    char batch[BATCH_LINE_MAX + 1];
    char path[PATH_LINE + 1];
    while (ReadRecordLine(f, desc, DESC_LINE)) {
        // A record cut short by the end of the file is dropped whole, and so
        // is one without a batch name, which nothing could run.
        if (!ReadRecordLine(f, batch, BATCH_LINE_MAX)) break;
        if (!ReadRecordLine(f, path, PATH_LINE)) break;
        if (batch[0] == '\n' || batch[0] == '\0') continue;
        StoreItem(desc, batch, path);
    }
    SortItemList();
    FClose(f);
}

void ReadMenuFile() {
    char name[LINE_BUF];
    MenuFileName(name, sizeof name);
    DosFile* f = FOpen(name, "rt");
    if (f == nullptr) {
        StdPrintf("Cannot open %s\n", name);
        ExitProgram(1);
    }
    LoadMenuFile(f);
}

short ReloadMenuFile() {
    char name[LINE_BUF];
    MenuFileName(name, sizeof name);
    DosFile* f = FOpen(name, "rt");
    if (f == nullptr) return 0;
    LoadMenuFile(f);
    return 1;
}

short MenuFileChanged() {
    char name[LINE_BUF];
    MenuFileName(name, sizeof name);
    return SameStamp(StampOfFile(name), KnownStamp) ? 0 : 1;
}

void LockMenuFile() {
    if (UpdateLock >= 0) return;
    char name[LINE_BUF];
    MenuFileName(name, sizeof name);
    UpdateLock = LockUpdates(name);
}

void UnlockMenuFile() {
    UnlockUpdates(UpdateLock);
    UpdateLock = -1;
}

void WriteItemList() {
    char name[LINE_BUF];
    MenuFileName(name, sizeof name);
    DosFile* f = CreateOrExit(name);
    for (int i = 0; i < NumOfItems; i++) {
        const MenuItem* m = &ItemList[i];
        if (m->BatchName[0] == '\0') continue;
        FPrintf(f, "%s\n%s\n%s\n", m->Description, m->BatchName, m->SubMenuPath);
    }
    // The file is replaced on closing; if that failed, the old catalogue is
    // still there and must not pass for the new one.
    CloseCreatedOrExit(f, name);
    // Under the update lock nobody else can have replaced it since.
    KnownStamp = StampOfFile(name);
}
