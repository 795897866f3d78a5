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

enum { CTRL_Z = 0x1A };

// The version of MENULIST.DAT that the catalogue in memory was last read
// from or written as: another session's change shows as another stamp.
static DosFileStamp KnownStamp;
// The update lock while a change of the catalogue is being made, or -1.
static int UpdateLock = -1;

static void MenuFileName(char* name, int size) {
    JoinBounded(name, size, ProgramPath, "MENULIST.DAT");
}

// MENULIST.DAT is read in blocks, and each line is handed to the store
// where it stands in the block: a catalogue of thousands of items is read
// at every start of the menu, before its first frame.  The lines are read
// as a DOS text file reads: a CR before the line feed is dropped, and a
// Ctrl-Z ends the file.  A NUL ends the text of its line (the store's
// texts end there anyway).  Of a line longer than a block (only a damaged
// file has one) the block's worth is taken and the rest skipped; the store
// cuts every text to its field anyway.  A Ctrl-Z or a NUL is looked for
// once in each block read rather than in every line.
enum { LOAD_BLOCK = 65536 };
static char LoadBlock[LOAD_BLOCK];

struct LineSource {
    DosFile* File;
    int Pos, Len;           // the unread bytes of the block
    bool AtEnd;             // nothing more to read from the file
    bool SkipLine;          // the rest of an overlong line is still to be skipped
    bool HasNul;            // a NUL was read: lines are searched for one
};

// More of the file behind the unread bytes, which are first moved to the
// front of the block.  False when there is nothing more or no room.
static bool Refill(LineSource* s) {
    if (s->AtEnd) return false;
    if (s->Pos > 0) {
        memmove(LoadBlock, LoadBlock + s->Pos, (size_t)(s->Len - s->Pos));
        s->Len -= s->Pos;
        s->Pos = 0;
    }
    if (s->Len == LOAD_BLOCK) return false;
    char* fresh = LoadBlock + s->Len;
    int got = (int)FRead(fresh, (size_t)(LOAD_BLOCK - s->Len), s->File);
    if (got == 0) s->AtEnd = true;
    const char* z = (const char*)memchr(fresh, CTRL_Z, (size_t)got);
    if (z != nullptr) {
        got = (int)(z - fresh);
        s->AtEnd = true;
    }
    if (memchr(fresh, '\0', (size_t)got) != nullptr) s->HasNul = true;
    s->Len += got;
    return got > 0;
}

// Takes bytes up to and including the next line feed: the end of an
// overlong line.
static void SkipRestOfLine(LineSource* s) {
    for (;;) {
        const char* start = LoadBlock + s->Pos;
        const char* nl = (const char*)memchr(start, '\n', (size_t)(s->Len - s->Pos));
        if (nl != nullptr) {
            s->Pos += (int)(nl - start) + 1;
            s->SkipLine = false;
            return;
        }
        s->Pos = s->Len;
        if (!Refill(s)) return;
    }
}

// The next line, without its line end, where it stands in the block; valid
// until the next call.  False at the end of the file.
static bool NextLine(LineSource* s, const char** text, int* len) {
    if (s->SkipLine) SkipRestOfLine(s);
    const char* nl;
    for (;;) {
        nl = (const char*)memchr(LoadBlock + s->Pos, '\n', (size_t)(s->Len - s->Pos));
        if (nl != nullptr || !Refill(s)) break;
    }
    const char* start = LoadBlock + s->Pos;
    int n = nl != nullptr ? (int)(nl - start) : s->Len - s->Pos;
    if (nl != nullptr) {
        s->Pos += n + 1;
        if (n > 0 && start[n - 1] == '\r') n--;
    } else {
        // The last line of the file, without a line end; or the block is
        // full of one line.
        if (n == 0) return false;
        s->Pos = s->Len;
        s->SkipLine = s->Len == LOAD_BLOCK;
    }
    if (s->HasNul) {
        const char* nul = (const char*)memchr(start, '\0', (size_t)n);
        if (nul != nullptr) n = (int)(nul - start);
    }
    *text = start;
    *len = n;
    return true;
}

// The whole store from an open MENULIST.DAT, which is closed afterwards.
// A record cut short by the end of the file is dropped whole, and so is
// one without a batch name, which nothing could run.
static void LoadMenuFile(DosFile* f, bool sortSoon = false) {
    KnownStamp = StampOfOpenFile(f);
    NewItemList();
    LineSource source = {f, 0, 0, false, false, false};
    const char *desc, *batch, *path;
    int descLen, batchLen, pathLen;
    while (NextLine(&source, &desc, &descLen)) {
        // Reading a line may move the block, so the description and the
        // batch name are kept here while the lines after them are read.
        char descKept[DESC_LEN], batchKept[BATCH_LEN];
        if (descLen > DESC_LEN - 1) descLen = DESC_LEN - 1;
        memcpy(descKept, desc, (size_t)descLen);
        if (!NextLine(&source, &batch, &batchLen)) break;
        if (batchLen > BATCH_LEN - 1) batchLen = BATCH_LEN - 1;
        memcpy(batchKept, batch, (size_t)batchLen);
        if (!NextLine(&source, &path, &pathLen)) break;
        if (batchLen == 0 || batchKept[0] == '\0') continue;
        StoreItemOfLength(descKept, descLen, batchKept, batchLen, path, pathLen);
    }
    if (sortSoon)
        SortItemListSoon();
    else
        SortItemList();
    FClose(f);
}

static void ReadMenuFileSorting(bool sortSoon) {
    char name[LINE_BUF];
    MenuFileName(name, sizeof name);
    DosFile* f = FOpen(name, "rb");
    if (f == nullptr) {
        StdPrintf("Cannot open %s\n", name);
        ExitProgram(1);
    }
    LoadMenuFile(f, sortSoon);
}

void ReadMenuFile() {
    ReadMenuFileSorting(false);
}

void ReadMenuFileToShow() {
    ReadMenuFileSorting(true);
}

short ReloadMenuFile() {
    char name[LINE_BUF];
    MenuFileName(name, sizeof name);
    DosFile* f = FOpen(name, "rb");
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
    FinishSort();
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
