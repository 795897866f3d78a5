// The item store: every catalogue entry of every sub-menu in one table,
// with one synthesised entry per sub-menu level leading into it.
#include "menu/catalogue/store.h"

#include <climits>
#include <cstring>

#include "menu/config/config.h"
#include "menu/common/textbuf.h"
#include "platform/process.h"

MenuItem ItemList[MAX_ITEMS];
short NumOfItems = 0;
short ItemsLeftOut = 0;

enum { MAX_LEVELS = 10, MARK = 31 };

// Where a sub-menu path was last seen: a hash table of item numbers
// (plus one; 0 is empty), so that storing an item does not search the
// whole store once for every level of its path.  It is only a hint: an
// item number is checked against the store before it counts (items may be
// removed, moving the rest), and a path it does not find is looked for in
// the whole store, so a stale table costs time, never a wrong answer.
enum { PATH_SLOTS = 4096, PATH_SLOTS_USED_MAX = PATH_SLOTS / 2 };
struct PathSlotEntry {
    unsigned Hash;
    short Item;
};
static PathSlotEntry PathSlot[PATH_SLOTS];
static int PathSlotsUsed = 0;

// The hash of a path is built a character at a time, so that the hash of
// each level's path comes from the one before it.
enum : unsigned { HASH_START = 2166136261u };
static unsigned HashStep(unsigned h, char c) { return (h ^ (unsigned char)UpperChar(c)) * 16777619u; }

static unsigned PathHash(const char* path) {
    unsigned h = HASH_START;
    for (; *path; path++) h = HashStep(h, *path);
    return h;
}

static void ForgetPaths() {
    memset(PathSlot, 0, sizeof PathSlot);
    PathSlotsUsed = 0;
}

static void RememberPath(unsigned hash, int item) {
    if (PathSlotsUsed >= PATH_SLOTS_USED_MAX) ForgetPaths();
    unsigned slot = hash % PATH_SLOTS;
    while (PathSlot[slot].Item != 0) slot = (slot + 1) % PATH_SLOTS;
    PathSlot[slot] = PathSlotEntry{hash, (short)(item + 1)};
    PathSlotsUsed++;
}

// Whether an item's sub-menu path is the first len characters of path.
// Stored paths are in upper case, so the same bytes are the usual match.
static bool IsPath(const char* itemPath, const char* path, int len) {
    if (memcmp(itemPath, path, (size_t)len) == 0) return itemPath[len] == '\0';
    return CompareNoCase(itemPath, path, len) == 0 && itemPath[len] == '\0';
}

static bool PathRemembered(const char* path, int len, unsigned hash) {
    for (unsigned slot = hash % PATH_SLOTS; PathSlot[slot].Item != 0; slot = (slot + 1) % PATH_SLOTS) {
        int item = PathSlot[slot].Item - 1;
        if (PathSlot[slot].Hash != hash || item >= NumOfItems) continue;
        if (IsPath(ItemList[item].SubMenuPath, path, len)) return true;
    }
    return false;
}

// Whether an item's sub-menu path is the first len characters of path.
static bool PathHasEntry(const char* path, int len, unsigned hash) {
    if (PathRemembered(path, len, hash)) return true;
    for (int i = 0; i < NumOfItems; i++) {
        if (IsPath(ItemList[i].SubMenuPath, path, len)) {
            RememberPath(hash, i);
            return true;
        }
    }
    return false;
}

static void AppendEntry(const char* description, const char* batchName, const char* path) {
    unsigned hash = PathHash(path);
    if (!PathRemembered(path, (int)strlen(path), hash)) RememberPath(hash, NumOfItems);
    MenuItem* m = &ItemList[NumOfItems++];
    CopyBounded(m->Description, sizeof m->Description, description);
    CopyBounded(m->BatchName, sizeof m->BatchName, batchName);
    CopyBounded(m->SubMenuPath, sizeof m->SubMenuPath, path);
}

static void ReportStoreFull(const char* batchName) {
    StdPrintf("Too many menu items, %s%s ignored\n", PathToBatch, batchName);
}

// One entry per level of the path that has none yet, shallowest first.
// The last place of the store is kept for the item that needs them.  The
// levels are split as the displayed list splits CurrentSubMenu: the first
// character of the path never separates, every later comma ends a level (so
// two commas in a row make an empty name), at most ten levels are taken.
// The path of level k is the path up to the comma that ends it, its parent
// the path up to the comma before.
static void StoreSubMenuEntries(const char* path, const char* batchName) {
    int len = (int)strlen(path);
    int start = 0;
    unsigned hash = HASH_START;
    for (int k = 1; start < len && k <= MAX_LEVELS; k++) {
        int end = start == 0 ? 1 : start;
        while (end < len && path[end] != ',') end++;
        for (int c = start == 0 ? 0 : start - 1; c < end; c++) hash = HashStep(hash, path[c]);
        if (PathHasEntry(path, end, hash)) {
            start = end + 1;
            continue;
        }
        if (NumOfItems >= MAX_ITEMS - 1) {
            ReportStoreFull(batchName);
            start = end + 1;
            continue;
        }
        char name[SUBPATH_LEN], parent[SUBPATH_LEN], text[sizeof(MenuItem::Description)];
        CopyBounded(name, sizeof name, path + start, end - start);
        CopyBounded(parent, sizeof parent, path, start == 0 ? 0 : start - 1);
        JoinBounded(text, sizeof text, "[  Sub-Menu ", name);
        AppendBounded(text, sizeof text, "  ]");
        AppendEntry(text, "", parent);
        start = end + 1;
    }
}

// Text from a file line or a form field, its line end removed and cut to
// the field it goes into.
static void TakeField(char* dst, int size, const char* src) {
    CopyBounded(dst, size, src);
    StripLineFeed(dst);        // a line end cut off with the rest is gone already
}

void NewItemList() {
    NumOfItems = 0;
    ItemsLeftOut = 0;
    ForgetPaths();
}

void StoreItem(const char* description, const char* batchName, const char* subMenuPath) {
    char desc[DESC_LEN];
    char batch[BATCH_LEN];
    char path[SUBPATH_LEN];
    TakeField(desc, sizeof desc, description);
    TakeField(batch, sizeof batch, batchName);
    TakeField(path, sizeof path, subMenuPath);
    UpperText(batch);
    UpperText(path);
    // Every sub-menu path may end up in LASTCHCE.BAT as "set SM=...".
    ReplaceRedirectionChars(path);
    // A path that ends in a comma ("GAMES,") names no further level; kept
    // as it is, its item would match no sub-menu and show up nowhere.
    size_t n = strlen(path);
    while (n > 0 && path[n - 1] == ',') path[--n] = '\0';
    StoreSubMenuEntries(path, batch);
    if (NumOfItems >= MAX_ITEMS) {
        ReportStoreFull(batch);
        if (ItemsLeftOut < SHRT_MAX) ItemsLeftOut++;
        return;
    }
    AppendEntry(desc, batch, path);
}

// Letters compare without regard to case, everything else by its unsigned
// code; a prefix is the smaller.  Strictly greater only, so that the sort
// keeps equal descriptions in the order they were stored.
static bool DescriptionGreater(const char* a, const char* b) {
    return CompareNoCase(a, b) > 0;
}

// Sub-menu entries are marked with a control character below the space for
// the sort, so that they come before every program.  Their underscores stay:
// the level name is read back from the entry's text when the user enters it.
static void MarkAndTidy() {
    for (int i = 0; i < NumOfItems; i++) {
        char* d = ItemList[i].Description;
        if (d[0] == '[') {
            d[0] = MARK;
            continue;
        }
        for (; *d; d++)
            if (*d == '_') *d = ' ';
    }
}

static void Unmark() {
    for (int i = 0; i < NumOfItems; i++)
        if (ItemList[i].Description[0] == MARK) ItemList[i].Description[0] = '[';
}

// The order is that of an exchange sort that swaps neighbours only when the
// first is strictly greater: a stable sort by DescriptionGreater.  A stable
// merge sort gives exactly the same order, and a full store of 1000 entries
// sorts in a fraction of the time the exchange sort takes, which the start
// of the menu would otherwise wait for.  It sorts a table of indices and
// then moves every record once; all its space is static.
static short SortIndex[MAX_ITEMS];
static short SortMerged[MAX_ITEMS];
static MenuItem SortCopy[MAX_ITEMS];

// Merge the sorted runs from[lo..mid) and from[mid..hi) into to[lo..hi);
// on equal descriptions the left run goes first.
static void MergeRuns(const short* from, short* to, int lo, int mid, int hi) {
    int a = lo, b = mid;
    for (int k = lo; k < hi; k++) {
        bool takeLeft = a < mid && (b >= hi || !DescriptionGreater(ItemList[from[a]].Description,
                                                                   ItemList[from[b]].Description));
        to[k] = takeLeft ? from[a++] : from[b++];
    }
}

static void StableSortRecords() {
    int n = NumOfItems;
    short* from = SortIndex;
    short* to = SortMerged;
    for (int i = 0; i < n; i++) from[i] = (short)i;
    for (int width = 1; width < n; width *= 2) {
        for (int lo = 0; lo < n; lo += 2 * width) {
            int mid = lo + width < n ? lo + width : n;
            int hi = lo + 2 * width < n ? lo + 2 * width : n;
            MergeRuns(from, to, lo, mid, hi);
        }
        short* t = from;
        from = to;
        to = t;
    }
    for (int i = 0; i < n; i++) SortCopy[i] = ItemList[i];
    for (int i = 0; i < n; i++) ItemList[i] = SortCopy[from[i]];
}

void SortItemList() {
    MarkAndTidy();
    if (NumOfItems > 1) StableSortRecords();
    Unmark();
}
