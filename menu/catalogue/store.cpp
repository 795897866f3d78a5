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

enum { MAX_LEVELS = 10 };

// Where each sub-menu path has its first entry: an open-addressed hash
// table of item numbers (plus one; 0 is empty), so that storing an item
// finds the levels of its path that already have an entry without
// searching the whole store once for every level.  The table covers the
// entries 0 to PathsCover - 1 exactly as they stand; any other change of
// the store (a sort, a removal, a caller writing the table itself) leaves
// it to be built again from the store before the next look-up.
//
// Its size follows the number of paths: at least twice as many slots, so
// that it is never more than half full, and only the slots in use are
// ever touched.  A catalogue of a few hundred sub-menus uses a few pages.
enum { PATH_SLOTS_MAX = 65536, PATH_SLOTS_MIN = 1024 };
static_assert(PATH_SLOTS_MAX >= 2 * MAX_ITEMS, "the path table holds every entry's path");
struct PathSlotEntry {
    unsigned Hash;
    short Item;
};
static PathSlotEntry PathSlot[PATH_SLOTS_MAX];
static int PathSlots = 0;      // slots of the table in use, a power of two; 0: not built
static int PathsKnown = 0;     // distinct paths in the table
static int PathsCover = 0;     // the table holds the paths of entries 0 to PathsCover - 1

// Whether every entry's path has the entries of all its levels.  Storing
// makes it so: each level is given its entry, shallowest first, before
// anything is stored in it.  It stops being known when the store was too
// full for a level's entry, and when the store was changed otherwise than
// by storing (a sort, a removal); NewItemList makes it true again.  While
// it holds, a path whose deepest level has entries needs nothing more,
// which saves a look-up per level for nearly every item of a load.
static bool LevelsWhole = true;

// The hash of a path is built eight characters at a time, letters folded
// to upper case, with a mixing of all bits at each step; its low bits
// choose the slot.
enum : unsigned long long { HASH_START = 0x9E3779B97F4A7C15ULL, HASH_MIX = 0xFF51AFD7ED558CCDULL };

// Eight characters as one word, in upper case.
static unsigned long long UpperWordOf(const char* text) {
    unsigned long long x;
    memcpy(&x, text, sizeof x);
    if ((x & 0x8080808080808080ULL) == 0) return UpperAsciiWord(x);
    char bytes[8];
    for (int i = 0; i < 8; i++) bytes[i] = UpperChar(text[i]);
    memcpy(&x, bytes, sizeof x);
    return x;
}

static unsigned long long HashWord(unsigned long long h, unsigned long long word) {
    h = (h ^ word) * HASH_MIX;
    return h ^ (h >> 32);
}

static unsigned PathHash(const char* path, int len) {
    unsigned long long h = HASH_START ^ (unsigned long long)len;
    int i = 0;
    for (; i + 8 <= len; i += 8) h = HashWord(h, UpperWordOf(path + i));
    if (i < len) {
        char tail[8] = {};
        memcpy(tail, path + i, (size_t)(len - i));
        h = HashWord(h, UpperWordOf(tail));
    }
    return (unsigned)h;
}

// Whether an item's sub-menu path is the first len characters of path.
// Stored paths are in upper case, so the same bytes are the usual match.
static bool IsPath(const char* itemPath, const char* path, int len) {
    if (memcmp(itemPath, path, (size_t)len) == 0) return itemPath[len] == '\0';
    return CompareNoCase(itemPath, path, len) == 0 && itemPath[len] == '\0';
}

// The slot that holds the path, or the empty slot where it would go.
static int PathSlotOf(const char* path, int len, unsigned hash) {
    unsigned mask = (unsigned)PathSlots - 1;
    unsigned slot = hash & mask;
    for (; PathSlot[slot].Item != 0; slot = (slot + 1) & mask) {
        const PathSlotEntry* e = &PathSlot[slot];
        if (e->Hash == hash && IsPath(ItemList[e->Item - 1].SubMenuPath, path, len)) break;
    }
    return (int)slot;
}

static void NotePath(int item, int len, unsigned hash) {
    const char* path = ItemList[item].SubMenuPath;
    int slot = PathSlotOf(path, len, hash);
    if (PathSlot[slot].Item != 0) return;
    PathSlot[slot] = PathSlotEntry{hash, (short)(item + 1)};
    PathsKnown++;
}

// The table built again from the store, with room for at least `paths`;
// a store of more paths than that makes it start again at twice the size.
static void BuildPathTable(int paths) {
    int slots = PATH_SLOTS_MIN;
    while (slots < 2 * paths && slots < PATH_SLOTS_MAX) slots *= 2;
    for (;;) {
        PathSlots = slots;
        memset(PathSlot, 0, sizeof(PathSlotEntry) * (size_t)slots);
        PathsKnown = 0;
        int i = 0;
        for (; i < NumOfItems && (PathsKnown * 2 <= slots || slots == PATH_SLOTS_MAX); i++) {
            const char* path = ItemList[i].SubMenuPath;
            int len = (int)strlen(path);
            NotePath(i, len, PathHash(path, len));
        }
        if (i == NumOfItems) break;
        slots *= 2;
    }
    PathsCover = NumOfItems;
}

static void ForgetPaths() {
    PathSlots = 0;
    PathsKnown = 0;
    PathsCover = 0;
}

// A table built again for a store changed otherwise than by storing; of
// such a store it is not known whether every level has its entry.
static void EnsurePathTable() {
    if (PathSlots != 0 && PathsCover == NumOfItems) return;
    if (NumOfItems > 0) LevelsWhole = false;
    BuildPathTable(PathSlots / 2);
}


// len characters of text into a field, cut to it.
static void PutField(char* field, int size, const char* text, int len) {
    if (len > size - 1) len = size - 1;
    memcpy(field, text, (size_t)len);
    field[len] = '\0';
}

// The text pool: the texts of the entries, one after the other, each
// ended by a NUL.  A text whose entry was removed stays until the pool is
// full; then the texts still in use are copied into the other half and
// that half is used from then on, so memory is only touched as texts are
// stored (every load starts the pool afresh).  Texts are only ever
// reached through their entries: a compaction moves them.  There is room
// for every entry's description and path at their longest, so a pool
// compacted for a new text always has room for it.
static const int TEXT_POOL_LEN = (int)MAX_ITEMS * ((int)ENTRY_TEXT_LEN + (int)SUBPATH_LEN);
static char TextPool[2][TEXT_POOL_LEN];
static int PoolInUse = 0;     // the half in use
static int PoolUsed = 0;      // its bytes taken

static char* PoolTextIn(int half, int* used, const char* text, int len) {
    char* t = &TextPool[half][*used];
    memcpy(t, text, (size_t)len);
    t[len] = '\0';
    *used += len + 1;
    return t;
}

// The entries' texts copied into the other half, each path once; the
// table of paths is built again on the way, and the entries share a path
// text exactly when their paths are the same.
static void CompactPool() {
    int half = 1 - PoolInUse, used = 0;
    int slots = PATH_SLOTS_MIN;
    while (slots < 2 * NumOfItems && slots < PATH_SLOTS_MAX) slots *= 2;
    PathSlots = slots;
    memset(PathSlot, 0, sizeof(PathSlotEntry) * (size_t)slots);
    PathsKnown = 0;
    for (int i = 0; i < NumOfItems; i++) {
        MenuItem* m = &ItemList[i];
        if (m->Description != nullptr)
            m->Description = PoolTextIn(half, &used, m->Description, (int)strlen(m->Description));
        if (m->SubMenuPath == nullptr) continue;
        int len = (int)strlen(m->SubMenuPath);
        unsigned hash = PathHash(m->SubMenuPath, len);
        int slot = PathSlotOf(m->SubMenuPath, len, hash);
        if (PathSlot[slot].Item != 0) {
            m->SubMenuPath = ItemList[PathSlot[slot].Item - 1].SubMenuPath;
            continue;
        }
        m->SubMenuPath = PoolTextIn(half, &used, m->SubMenuPath, len);
        PathSlot[slot] = PathSlotEntry{hash, (short)(i + 1)};
        PathsKnown++;
    }
    PoolInUse = half;
    PoolUsed = used;
    PathsCover = NumOfItems;
}

static char* PoolText(const char* text, int len) {
    if (PoolUsed + len + 1 > TEXT_POOL_LEN) CompactPool();
    return PoolTextIn(PoolInUse, &PoolUsed, text, len);
}

// The pooled text of a path some entry has, or nullptr.
static const char* KnownPath(const char* path, int len, unsigned hash) {
    EnsurePathTable();
    const PathSlotEntry* e = &PathSlot[PathSlotOf(path, len, hash)];
    return e->Item != 0 ? ItemList[e->Item - 1].SubMenuPath : nullptr;
}

// An entry of texts already measured; the path's hash is its PathHash, and
// pooledPath, when given, the pool's text of the same path.  The entry is
// in the store before its texts go into the pool, so that a compaction on
// the way moves them too.
static void AppendEntry(const char* description, int descLen, const char* batchName, int batchLen,
                        const char* path, int pathLen, unsigned pathHash, const char* pooledPath = nullptr) {
    EnsurePathTable();
    if (pathLen > SUBPATH_LEN - 1) {
        pathLen = SUBPATH_LEN - 1;
        pathHash = PathHash(path, pathLen);
        pooledPath = nullptr;
    }
    if (pooledPath == nullptr) pooledPath = KnownPath(path, pathLen, pathHash);
    bool newPath = pooledPath == nullptr;
    MenuItem* m = &ItemList[NumOfItems++];
    m->Description = nullptr;
    m->SubMenuPath = pooledPath;
    PutField(m->BatchName, sizeof m->BatchName, batchName, batchLen);
    if (newPath) m->SubMenuPath = PoolText(path, pathLen);
    if (descLen > ENTRY_TEXT_LEN - 1) descLen = ENTRY_TEXT_LEN - 1;
    m->Description = PoolText(description, descLen);
    if (newPath) NotePath(NumOfItems - 1, pathLen, pathHash);
    PathsCover = NumOfItems;
    if (PathsKnown * 2 > PathSlots && PathSlots < PATH_SLOTS_MAX) BuildPathTable(2 * PathsKnown);
}

static void ReportStoreFull(const char* batchName) {
    StdPrintf("Too many menu items, %s%s ignored\n", PathToBatch, batchName);
}

// The levels of a path as the displayed list splits CurrentSubMenu: the
// first character never separates, every later comma ends a level (so two
// commas in a row make an empty name), at most ten levels are taken.  The
// path of level k is the path up to the comma that ends it (End[k]),
// its parent the path up to the comma before.
struct PathLevels {
    int Count;
    int Start[MAX_LEVELS + 1], End[MAX_LEVELS + 1];
    unsigned Hash[MAX_LEVELS + 1];       // of the path of each level
};

static void SplitLevels(const char* path, int len, PathLevels* levels) {
    int start = 0;
    levels->Count = 0;
    for (int k = 1; start < len && k <= MAX_LEVELS; k++) {
        int end = start == 0 ? 1 : start;
        while (end < len && path[end] != ',') end++;
        levels->Count = k;
        levels->Start[k] = start;
        levels->End[k] = end;
        levels->Hash[k] = PathHash(path, end);
        start = end + 1;
    }
}

// One entry per level of the path that has none yet, shallowest first.
// The last place of the store is kept for the item that needs them.
static void StoreSubMenuEntries(const char* path, const PathLevels& levels, const char* batchName) {
    int n = levels.Count;
    if (n == 0) return;
    EnsurePathTable();
    if (LevelsWhole && KnownPath(path, levels.End[n], levels.Hash[n]) != nullptr) return;
    for (int k = 1; k <= n; k++) {
        int start = levels.Start[k], end = levels.End[k];
        if (KnownPath(path, end, levels.Hash[k]) != nullptr) continue;
        if (NumOfItems >= MAX_ITEMS - 1) {
            ReportStoreFull(batchName);
            LevelsWhole = false;
            continue;
        }
        char name[SUBPATH_LEN], parent[SUBPATH_LEN], text[ENTRY_TEXT_LEN];
        CopyBounded(name, sizeof name, path + start, end - start);
        CopyBounded(parent, sizeof parent, path, start == 0 ? 0 : start - 1);
        JoinBounded(text, sizeof text, "[  Sub-Menu ", name);
        AppendBounded(text, sizeof text, "  ]");
        int parentLen = (int)strlen(parent);
        AppendEntry(text, (int)strlen(text), "", 0, parent, parentLen, PathHash(parent, parentLen));
    }
}

// A batch name of known length in upper case, cut to the field it goes
// into (at most size - 1 characters); its length.
static int TakeUpper(char* dst, int size, const char* src, int len) {
    if (len > size - 1) len = size - 1;
    if (len < 0) len = 0;
    for (int n = 0; n < len; n++) dst[n] = UpperChar(src[n]);
    dst[len] = '\0';
    return len;
}

// The length of a text from a file line or a form field as far as it can
// reach a field of `size`, without the line feed a line read from a file
// ends in (the line feed of a longer text is cut off with the rest).
static int TextLength(const char* text, int size) {
    int len = (int)strnlen(text, (size_t)size - 1);
    if (len > 0 && text[len - 1] == '\n') len--;
    return len;
}

void NewItemList() {
    NumOfItems = 0;
    PoolUsed = 0;
    ItemsLeftOut = 0;
    ForgetPaths();
    LevelsWhole = true;
}

void StoreItem(const char* description, const char* batchName, const char* subMenuPath) {
    StoreItemOfLength(description, TextLength(description, DESC_LEN), batchName, TextLength(batchName, BATCH_LEN),
                      subMenuPath, TextLength(subMenuPath, SUBPATH_LEN));
}

// The sub-menu path cut to its field, in upper case, with each "<", ">"
// and "|" as "-" (every sub-menu path may end up in LASTCHCE.BAT as
// "set SM=...") and without trailing commas (a path that ends in a comma,
// "GAMES,", names no further level; kept as it is, its item would match
// no sub-menu and show up nowhere); its length, and its PathHash in
// *hash.
static bool HasByte(unsigned long long x, unsigned char c) {
    const unsigned long long ONES = 0x0101010101010101ULL, HIGH = 0x8080808080808080ULL;
    unsigned long long y = x ^ (ONES * c);
    return ((y - ONES) & ~y & HIGH) != 0;
}

static int TakePath(char* dst, const char* src, int len, unsigned* hash) {
    if (len > SUBPATH_LEN - 1) len = SUBPATH_LEN - 1;
    if (len < 0) len = 0;
    while (len > 0 && src[len - 1] == ',') len--;
    // Eight plain characters at a time; the rest, and any eight among
    // which one must be changed otherwise than to upper case, one by one.
    int n = 0;
    for (; n + 8 <= len; n += 8) {
        unsigned long long w;
        memcpy(&w, src + n, sizeof w);
        if ((w & 0x8080808080808080ULL) != 0 || HasByte(w, '<') || HasByte(w, '>') || HasByte(w, '|')) break;
        w = UpperAsciiWord(w);
        memcpy(dst + n, &w, sizeof w);
    }
    for (; n < len; n++) {
        char c = UpperChar(src[n]);
        if (c == '<' || c == '>' || c == '|') c = '-';
        dst[n] = c;
    }
    dst[len] = '\0';
    *hash = PathHash(dst, len);
    return len;
}

void StoreItemOfLength(const char* description, int descLen, const char* batchName, int batchLen,
                       const char* subMenuPath, int pathLen) {
    char batch[BATCH_LEN];
    char path[SUBPATH_LEN];
    unsigned hash;
    // The description goes into the entry as it stands, cut to DESC_LEN.
    const char* desc = description;
    if (descLen > DESC_LEN - 1) descLen = DESC_LEN - 1;
    if (descLen < 0) descLen = 0;
    batchLen = TakeUpper(batch, sizeof batch, batchName, batchLen);
    int n = TakePath(path, subMenuPath, pathLen, &hash);
    // Nearly every item of a load goes into a sub-menu that has its entries
    // already; its whole path, found in the table, says so at once.
    EnsurePathTable();
    const char* known = n > 0 && LevelsWhole && NumOfItems < MAX_ITEMS ? KnownPath(path, n, hash) : nullptr;
    if (known != nullptr) {
        AppendEntry(desc, descLen, batch, batchLen, path, n, hash, known);
        return;
    }
    PathLevels levels;
    SplitLevels(path, n, &levels);
    StoreSubMenuEntries(path, levels, batch);
    if (NumOfItems >= MAX_ITEMS) {
        ReportStoreFull(batch);
        if (ItemsLeftOut < SHRT_MAX) ItemsLeftOut++;
        return;
    }
    AppendEntry(desc, descLen, batch, batchLen, path, n, hash);
}

void PutEntryTexts(MenuItem* m, const char* description, const char* batchName, const char* subMenuPath) {
    m->Description = nullptr;
    m->SubMenuPath = nullptr;
    PutField(m->BatchName, sizeof m->BatchName, batchName, (int)strnlen(batchName, BATCH_LEN));
    m->SubMenuPath = PoolText(subMenuPath, (int)strnlen(subMenuPath, SUBPATH_LEN - 1));
    m->Description = PoolText(description, (int)strnlen(description, ENTRY_TEXT_LEN - 1));
    ForgetPaths();
}

void RemoveStoreEntry(int index) {
    if (index < 0 || index >= NumOfItems) return;
    memmove(&ItemList[index], &ItemList[index + 1], sizeof(MenuItem) * (size_t)(NumOfItems - index - 1));
    NumOfItems--;
    ForgetPaths();
}

void StoreOrderChanged() {
    ForgetPaths();
}
