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

// The level names of a sub-menu path, split as the displayed list splits
// CurrentSubMenu: the first character of the path never separates, every
// later comma ends a level (so two commas in a row make an empty name), a
// trailing comma adds none, at most ten levels are taken.
// Working on a copy leaves the user's sub-menu position untouched.
struct PathLevels {
    char Name[MAX_LEVELS][SUBPATH_LEN];
    short Count;
};

static void SplitPath(const char* path, PathLevels* levels) {
    levels->Count = 0;
    int start = 0;
    int len = (int)strlen(path);
    while (start < len && levels->Count < MAX_LEVELS) {
        int end = start == 0 ? 1 : start;
        while (end < len && path[end] != ',') end++;
        CopyBounded(levels->Name[levels->Count], SUBPATH_LEN, path + start, end - start);
        levels->Count++;
        start = end + 1;
    }
}

// Levels 1 to k joined by commas.
static void JoinLevels(const PathLevels* levels, int k, char* path, int size) {
    path[0] = '\0';
    for (int i = 0; i < k; i++) {
        if (i > 0) AppendBounded(path, size, ",");
        AppendBounded(path, size, levels->Name[i]);
    }
}

static bool PathHasEntry(const char* path) {
    for (int i = 0; i < NumOfItems; i++)
        if (CompareNoCase(ItemList[i].SubMenuPath, path) == 0) return true;
    return false;
}

static void AppendEntry(const char* description, const char* batchName, const char* path) {
    MenuItem* m = &ItemList[NumOfItems++];
    CopyBounded(m->Description, sizeof m->Description, description);
    CopyBounded(m->BatchName, sizeof m->BatchName, batchName);
    CopyBounded(m->SubMenuPath, sizeof m->SubMenuPath, path);
}

static void ReportStoreFull(const char* batchName) {
    StdPrintf("Too many menu items, %s%s ignored\n", PathToBatch, batchName);
}

// One entry per level of the path that has none yet, shallowest first.
// The last place of the store is kept for the item that needs them.
static void StoreSubMenuEntries(const char* path, const char* batchName) {
    PathLevels levels;
    SplitPath(path, &levels);
    for (int k = 1; k <= levels.Count; k++) {
        char levelPath[SUBPATH_LEN];
        JoinLevels(&levels, k, levelPath, sizeof levelPath);
        if (PathHasEntry(levelPath)) continue;
        if (NumOfItems >= MAX_ITEMS - 1) {
            ReportStoreFull(batchName);
            continue;
        }
        char text[sizeof(MenuItem::Description)];
        JoinBounded(text, sizeof text, "[  Sub-Menu ", levels.Name[k - 1]);
        AppendBounded(text, sizeof text, "  ]");
        char parent[SUBPATH_LEN];
        JoinLevels(&levels, k - 1, parent, sizeof parent);
        AppendEntry(text, "", parent);
    }
}

// Text from a file line or a form field, its line end removed and cut to
// the field it goes into.
static void TakeField(char* dst, int size, const char* src) {
    char line[LINE_BUF];
    CopyBounded(line, sizeof line, src);
    StripLineFeed(line);
    CopyBounded(dst, size, line);
}

void NewItemList() {
    NumOfItems = 0;
    ItemsLeftOut = 0;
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
