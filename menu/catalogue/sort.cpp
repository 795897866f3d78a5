// The sort of the item store: sub-menu entries first, then every entry by
// its description, letters without regard to case; equal descriptions stay
// in the order they were stored.
#include <cstring>

#include "menu/catalogue/store.h"
#include "menu/common/textbuf.h"

enum { MARK = 31 };

// Sub-menu entries are marked with a control character below the space for
// the sort, so that they come before every program.  Their underscores stay:
// the level name is read back from the entry's text when the user enters it.
// Where the marked entries are is noted, in the order they stand.
static short MarkedAt[MAX_ITEMS];
static int NumMarked;

static void MarkAndTidy(int i) {
    char* d = ItemList[i].Description;
    if (d[0] == '[') {
        d[0] = MARK;
        MarkedAt[NumMarked++] = (short)i;
        return;
    }
    for (char* u = strchr(d, '_'); u != nullptr; u = strchr(u + 1, '_')) *u = ' ';
}

// The marked entries given their mark back; the first of them are looked
// at first, where the sort puts them.
static void Unmark() {
    int left = NumMarked;
    for (int i = 0; i < NumOfItems && left > 0; i++)
        if (ItemList[i].Description[0] == MARK) {
            ItemList[i].Description[0] = '[';
            left--;
        }
}

// The order is that of an exchange sort that swaps neighbours only when the
// first is strictly greater: a stable sort by the description, letters
// compared without regard to case, everything else by its unsigned code, a
// prefix being the smaller.  A stable merge sort gives exactly the same
// order in a fraction of the time, which the start of the menu would
// otherwise wait for.  It sorts small records that stand for the entries
// and then moves every entry into its place once; all its space is static,
// and only the part the store uses is touched.
//
// The first sixteen characters of each description, folded to upper case,
// make two numbers that order them as the text does (a shorter text is
// padded with NULs, which come before every character); nearly every
// comparison is settled by them, and only texts that agree in all sixteen
// are compared further.
enum { KEY_WORDS = 2, KEY_CHARS = 8 * KEY_WORDS, FIRST_RUN = 8 };
struct SortRecord {
    unsigned long long Key[KEY_WORDS];
    short Item;   // the entry of ItemList
    short Held;   // its place in SortHeld, while it waits there
};
static SortRecord SortFrom[MAX_ITEMS];
static SortRecord SortTo[MAX_ITEMS];
static short SortOrder[MAX_ITEMS];

// Eight characters, the first in the highest byte, with a-z as A-Z; bytes
// of 128 and above are left as they are.
static unsigned long long FoldedWord(const unsigned char* bytes) {
    unsigned long long x;
    memcpy(&x, bytes, sizeof x);
    x = UpperAsciiWord(x);
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    x = __builtin_bswap64(x);
#endif
    return x;
}

// The letters of code page 437 beyond ASCII (é and É) are folded one at a
// time, before the eight-at-once folding of a-z, which leaves those bytes
// as they are.
static SortRecord RecordOf(int item) {
    const char* d = ItemList[item].Description;
    unsigned char bytes[KEY_CHARS] = {};
    size_t len = strnlen(d, KEY_CHARS);
    memcpy(bytes, d, len);
    unsigned long long words[KEY_WORDS];
    memcpy(words, bytes, sizeof words);
    if (((words[0] | words[1]) & 0x8080808080808080ULL) != 0)
        for (size_t i = 0; i < len; i++)
            if (bytes[i] >= 0x80) bytes[i] = (unsigned char)UpperChar((char)bytes[i]);
    SortRecord r;
    for (int w = 0; w < KEY_WORDS; w++) r.Key[w] = FoldedWord(bytes + 8 * w);
    r.Item = (short)item;
    return r;
}

// a strictly after b.  Equal keys whose last byte is a NUL are texts that
// ended within the key, and so equal.
static bool RecordGreater(const SortRecord& a, const SortRecord& b) {
    for (int w = 0; w < KEY_WORDS; w++)
        if (a.Key[w] != b.Key[w]) return a.Key[w] > b.Key[w];
    if ((a.Key[KEY_WORDS - 1] & 0xFF) == 0) return false;
    return CompareNoCase(ItemList[a.Item].Description + KEY_CHARS, ItemList[b.Item].Description + KEY_CHARS) > 0;
}

// Runs of FIRST_RUN records sorted in place by insertion, which moves a
// record only past strictly greater ones.
static void SortFirstRuns(SortRecord* r, int n) {
    for (int lo = 0; lo < n; lo += FIRST_RUN) {
        int hi = lo + FIRST_RUN < n ? lo + FIRST_RUN : n;
        for (int i = lo + 1; i < hi; i++) {
            SortRecord held = r[i];
            int j = i;
            for (; j > lo && RecordGreater(r[j - 1], held); j--) r[j] = r[j - 1];
            r[j] = held;
        }
    }
}

// Merge the sorted runs from[lo..mid) and from[mid..hi) into to[lo..hi);
// on equal descriptions the left run goes first.  Runs already in order
// (a catalogue loaded from its own sorted file is nearly all such) are
// copied without comparing further.
static void MergeRuns(const SortRecord* from, SortRecord* to, int lo, int mid, int hi) {
    if (mid >= hi || !RecordGreater(from[mid - 1], from[mid])) {
        memcpy(to + lo, from + lo, sizeof(SortRecord) * (size_t)(hi - lo));
        return;
    }
    int a = lo, b = mid;
    for (int k = lo; k < hi; k++) {
        bool takeLeft = a < mid && (b >= hi || !RecordGreater(from[a], from[b]));
        to[k] = takeLeft ? from[a++] : from[b++];
    }
}

// Place i gets the entry now at order[i].  The entries are moved round
// each cycle of the permutation with one entry in hand; a place that has
// its entry is marked by order[i] = i.
static void MoveRecords(short* order, int n) {
    for (int i = 0; i < n; i++) {
        if (order[i] == i) continue;
        MenuItem held = ItemList[i];
        int j = i;
        while (order[j] != i) {
            int next = order[j];
            ItemList[j] = ItemList[next];
            order[j] = (short)j;
            j = next;
        }
        ItemList[j] = held;
        order[j] = (short)j;
    }
}

// The records from[0..n) in order, merged back and forth between the two
// tables; the table that holds the result.
static SortRecord* SortRecords(SortRecord* from, SortRecord* to, int n) {
    SortFirstRuns(from, n);
    for (int width = FIRST_RUN; width < n; width *= 2) {
        for (int lo = 0; lo < n; lo += 2 * width) {
            int mid = lo + width < n ? lo + width : n;
            int hi = lo + 2 * width < n ? lo + 2 * width : n;
            MergeRuns(from, to, lo, mid, hi);
        }
        SortRecord* t = from;
        from = to;
        to = t;
    }
    return from;
}

// A catalogue loaded from the file the menu wrote holds its items in order
// already, with the sub-menu entries that loading made among them.  When
// every entry that is not marked begins with a character above the mark
// (and so comes after every marked one) and none comes before the one
// before it, the order is the marked entries sorted among themselves,
// then the others as they stand; only the few marked ones need sorting.
// Every entry is marked or tidied on the way, the whole store in one pass.
static bool MarkAndCheckOrder() {
    bool inOrder = true, any = false;
    SortRecord last = {};
    NumMarked = 0;
    for (int i = 0; i < NumOfItems; i++) {
        MarkAndTidy(i);
        if (!inOrder) continue;
        unsigned char first = (unsigned char)ItemList[i].Description[0];
        if (first == MARK) continue;
        if (first < MARK) {
            inOrder = false;
            continue;
        }
        SortRecord r = RecordOf(i);
        if (any && RecordGreater(last, r)) inOrder = false;
        last = r;
        any = true;
    }
    return inOrder;
}

// The marked entries sorted to the front and the others moved up behind
// them in the order they stand.  The others only ever move towards the
// end, by the number of marked entries after them: each run of them
// between two marked ones is moved at once, from the last run back.  The
// marked ones wait in SortHeld meanwhile.
static MenuItem SortHeld[MAX_ITEMS];

static void MarkedToTheFront() {
    int n = NumOfItems, marked = NumMarked;
    for (int k = 0; k < marked; k++) {
        SortFrom[k] = RecordOf(MarkedAt[k]);
        SortFrom[k].Held = (short)k;
        SortHeld[k] = ItemList[MarkedAt[k]];
    }
    const SortRecord* sorted = SortRecords(SortFrom, SortTo, marked);
    int to = n;
    for (int k = marked - 1; k >= -1; k--) {
        int start = k >= 0 ? MarkedAt[k] + 1 : 0;
        int end = k + 1 < marked ? MarkedAt[k + 1] : n;
        to -= end - start;
        if (to != start) memmove(&ItemList[to], &ItemList[start], sizeof(MenuItem) * (size_t)(end - start));
    }
    for (int k = 0; k < marked; k++) ItemList[k] = SortHeld[sorted[k].Held];
}

static void StableSortRecords(bool inOrder) {
    int n = NumOfItems;
    if (inOrder) {
        MarkedToTheFront();
        return;
    }
    for (int i = 0; i < n; i++) SortFrom[i] = RecordOf(i);
    const SortRecord* sorted = SortRecords(SortFrom, SortTo, n);
    for (int i = 0; i < n; i++) SortOrder[i] = sorted[i].Item;
    MoveRecords(SortOrder, n);
}

// Whether the store, loaded at the start, still waits for its sort
// (SortItemListSoon).
static bool SortPending = false;

void SortItemList() {
    SortPending = false;
    bool inOrder = MarkAndCheckOrder();
    if (NumOfItems > 1) StableSortRecords(inOrder);
    Unmark();
    StoreOrderChanged();
}

void SortItemListSoon() {
    // Whether the catalogue is in order is found out by the sort itself;
    // until then nothing of the store is looked at but the level shown.
    SortPending = NumOfItems > 0;
}

short SortIsPending() {
    return SortPending ? 1 : 0;
}

void FinishSort() {
    if (SortPending) SortItemList();
}

void SortEntryIndices(short* entries, int n) {
    // Marked and tidied as the whole sort marks and tidies every entry.
    for (int k = 0; k < n; k++) {
        char* d = ItemList[entries[k]].Description;
        if (d[0] == '[')
            d[0] = MARK;
        else
            for (char* u = strchr(d, '_'); u != nullptr; u = strchr(u + 1, '_')) *u = ' ';
        SortFrom[k] = RecordOf(entries[k]);
    }
    const SortRecord* sorted = SortRecords(SortFrom, SortTo, n);
    for (int k = 0; k < n; k++) {
        entries[k] = sorted[k].Item;
        char* d = ItemList[entries[k]].Description;
        if (d[0] == MARK) d[0] = '[';
    }
}
