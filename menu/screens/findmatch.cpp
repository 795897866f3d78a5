// The filter behind the find line.  It runs on every key typed, over a
// catalogue of up to 32,000 entries, so it works on copies of the texts
// folded to lower case once when the line opens: every program's
// description, and every sub-menu path once, however many programs it
// holds.  A query's words are looked for in each path once per key, so a
// word of the paths costs a look-up per program and no text search.  Most
// programs are rejected by a mask of the characters their description
// holds before any text search; while the user types on, only the
// programs the last query found are looked at again.  All state is in
// fixed tables: nothing is allocated per key.
#include "menu/screens/findmatch.h"

#include <cstdint>
#include <cstring>

#include "menu/common/textbuf.h"

short FoundItems[MAX_ITEMS];
short NumOfFoundItems = 0;

enum { RANK_AT_START = 0, RANK_WORD_START = 1, RANK_INSIDE = 2, RANKS = 3 };
// A description takes at most ENTRY_TEXT_LEN - 1 characters and a path
// SUBPATH_LEN - 1; longer ones are cut to that here.
enum { DESC_FOLDED_MAX = ENTRY_TEXT_LEN - 1, PATH_FOLDED_MAX = SUBPATH_LEN - 1 };
static_assert(DESC_FOLDED_MAX <= 255 && PATH_FOLDED_MAX <= 255, "the lengths fit a byte");
static_assert(FIND_WORDS_MAX <= 32, "a bit of an unsigned for each word");

// The folded texts one after the other, each ended by a NUL: at most one
// description and one path per entry, each within its length, so the
// pool always has room; only the part a catalogue fills is touched.
static const int FOLDED_POOL_LEN = (int)MAX_ITEMS * ((int)ENTRY_TEXT_LEN + (int)SUBPATH_LEN);
static char FoldedPool[FOLDED_POOL_LEN];
static int FoldedPoolUsed = 0;

// Per entry of the catalogue, in its order: a filter reads only these
// tables and the pool, never the catalogue's own records.  What rejects
// an entry (the mask of its description's characters, its path) stands
// apart from what only the entries that pass are looked at for.
static uint64_t DescMask[MAX_ITEMS];
// The number of the entry's sub-menu path in FoldedPaths; 0, which is no
// path's, for a synthesised sub-menu entry, which no query finds.
static short EntryPath[MAX_ITEMS];
struct FoldedDesc {
    uint64_t Starts;        // mask of the characters that begin its words after the first
    int TextAt;             // the folded description in FoldedPool
    unsigned char Len;
    char First;             // its first character
};
static FoldedDesc FoldedDescs[MAX_ITEMS];
static short FoldedCount = 0;

// Per distinct sub-menu path of the programs, numbered from 1; and, worked
// out for each query once, which of its words the path holds and the
// masks of those it lacks, which the description must then hold.
struct FoldedPath {
    uint64_t Mask;
    int TextAt;
    unsigned char Len;
};
static FoldedPath FoldedPaths[MAX_ITEMS + 1];
static const char* PathSource[MAX_ITEMS + 1];   // the catalogue's text of each
static unsigned PathWords[MAX_ITEMS + 1];       // bit w: query word w stands in the path
static uint64_t PathNeed[MAX_ITEMS + 1];
static int NumOfPaths = 0;

// The paths by where the catalogue's text of them stands: the store keeps
// each path once, shared by all the entries of its sub-menu, so that is
// the path's identity (two texts of the same path would only be searched
// apart).  Open addressed, path numbers (0 is empty), with at least twice
// as many slots as entries; only the slots in use are touched.
enum { PATH_SLOTS_MAX = 65536, PATH_SLOTS_MIN = 1024 };
static_assert(PATH_SLOTS_MAX >= 2 * MAX_ITEMS, "the table holds a path for every entry");
static short PathSlot[PATH_SLOTS_MAX];
static unsigned PathSlots = 0;

static char QueryWords[FIND_WORDS_MAX][FIND_LINE_MAX + 1];
static unsigned char QueryLens[FIND_WORDS_MAX];
// The character of each word that the search compares first: the one the
// descriptions hold least often ("v" of "level"), so that few places are
// compared with the whole word.
static unsigned char QueryAnchors[FIND_WORDS_MAX];
static unsigned CharCount[256];
static uint64_t QueryMasks[FIND_WORDS_MAX];
// A word of one letter or digit, of which a mask tells exactly whether a
// text holds it.
static bool QueryMaskDecides[FIND_WORDS_MAX];
static short NumOfQueryWords = 0;

// The items the last query found, in catalogue order, with their ranks.
// A query that only adds characters to the last one (the user typing on)
// can find no item the last one did not, so only these are looked at
// again.
static short MatchedItems[MAX_ITEMS];
static unsigned char MatchedRanks[MAX_ITEMS];
static short NumOfMatched = 0;
static char LastQuery[FIND_LINE_MAX + 1];
static bool LastQueryKnown = false;

// The bit of a character in a mask: one of its own for each letter and
// digit, which most words are made of, so that a mask rejects exactly by
// those; the other characters share the remaining bits.
static unsigned char MaskBit[256];
static bool MaskBitsKnown = false;

static void KnowMaskBits() {
    for (int c = 0; c < 256; c++) {
        if (c >= 'a' && c <= 'z') MaskBit[c] = (unsigned char)(c - 'a');
        else if (c >= '0' && c <= '9') MaskBit[c] = (unsigned char)(26 + c - '0');
        else MaskBit[c] = (unsigned char)(36 + c % 28);
    }
    MaskBitsKnown = true;
}

static uint64_t BitOf(char c) {
    return (uint64_t)1 << MaskBit[(unsigned char)c];
}

// src folded to lower case (code page 437's: É finds é, and the other way
// round) into the pool, cut to max characters; a missing text is empty.
// Returns its length; *mask is given its characters.
static int FoldIntoPool(const char* src, int max, uint64_t* mask) {
    char* dst = FoldedPool + FoldedPoolUsed;
    uint64_t m = 0;
    int n = 0;
    if (src != nullptr)
        for (; n < max && src[n] != '\0'; n++) {
            dst[n] = LowerChar(src[n]);
            m |= BitOf(dst[n]);
        }
    dst[n] = '\0';
    FoldedPoolUsed += n + 1;
    *mask = m;
    return n;
}

static unsigned SlotOfText(const char* text) {
    uint64_t h = (uint64_t)(uintptr_t)text * 0x9E3779B97F4A7C15ULL;
    return (unsigned)(h >> 40) & (PathSlots - 1);
}

// The number of the path whose catalogue text is src, folded into the
// pool the first time it is met.
static short PathNumberOf(const char* src) {
    unsigned slot = SlotOfText(src);
    for (; PathSlot[slot] != 0; slot = (slot + 1) & (PathSlots - 1))
        if (PathSource[PathSlot[slot]] == src) return PathSlot[slot];
    int p = ++NumOfPaths;
    PathSlot[slot] = (short)p;
    PathSource[p] = src;
    FoldedPath* path = &FoldedPaths[p];
    path->TextAt = FoldedPoolUsed;
    path->Len = (unsigned char)FoldIntoPool(src, PATH_FOLDED_MAX, &path->Mask);
    return (short)p;
}

void PrepareFind() {
    if (!MaskBitsKnown) KnowMaskBits();
    LastQueryKnown = false;
    memset(CharCount, 0, sizeof CharCount);
    FoldedCount = NumOfItems < 0 ? (short)0 : (NumOfItems > MAX_ITEMS ? (short)MAX_ITEMS : NumOfItems);
    FoldedPoolUsed = 0;
    NumOfPaths = 0;
    PathSlots = PATH_SLOTS_MIN;
    while (PathSlots < 2u * (unsigned)FoldedCount && PathSlots < PATH_SLOTS_MAX) PathSlots *= 2;
    memset(PathSlot, 0, sizeof(short) * PathSlots);
    const char* lastPath = nullptr;
    short lastNumber = 0;
    for (int i = 0; i < FoldedCount; i++) {
        const MenuItem* m = &ItemList[i];
        FoldedDesc* d = &FoldedDescs[i];
        memset(d, 0, sizeof *d);
        d->TextAt = FoldedPoolUsed;
        DescMask[i] = 0;
        EntryPath[i] = 0;
        if (m->BatchName[0] == '\0') continue;
        d->Len = (unsigned char)FoldIntoPool(m->Description, DESC_FOLDED_MAX, &DescMask[i]);
        const char* text = FoldedPool + d->TextAt;
        d->First = text[0];
        for (int k = 0; k < d->Len; k++) {
            CharCount[(unsigned char)text[k]]++;
            if (k > 0 && text[k - 1] == ' ') d->Starts |= BitOf(text[k]);
        }
        if (lastNumber == 0 || m->SubMenuPath != lastPath) lastNumber = PathNumberOf(m->SubMenuPath);
        lastPath = m->SubMenuPath;
        EntryPath[i] = lastNumber;
    }
}

// The query's words, folded, blanks between them; words beyond the table
// are dropped.
static void SplitQuery(const char* query) {
    NumOfQueryWords = 0;
    while (*query) {
        while (*query == ' ') query++;
        if (*query == '\0' || NumOfQueryWords >= FIND_WORDS_MAX) break;
        char* word = QueryWords[NumOfQueryWords];
        int n = 0;
        uint64_t mask = 0;
        while (*query && *query != ' ') {
            if (n < FIND_LINE_MAX) {
                word[n] = LowerChar(*query);
                mask |= BitOf(word[n]);
                n++;
            }
            query++;
        }
        word[n] = '\0';
        QueryLens[NumOfQueryWords] = (unsigned char)n;
        int anchor = 0;
        for (int k = 1; k < n; k++)
            if (CharCount[(unsigned char)word[k]] < CharCount[(unsigned char)word[anchor]]) anchor = k;
        QueryAnchors[NumOfQueryWords] = (unsigned char)anchor;
        QueryMasks[NumOfQueryWords] = mask;
        QueryMaskDecides[NumOfQueryWords] = n == 1 && MaskBit[(unsigned char)word[0]] < 36;
        NumOfQueryWords++;
    }
}

// Whether word w stands at text.  Its anchor character, compared first,
// is known to be there.
static bool WordAt(const char* text, int w) {
    const char* word = QueryWords[w];
    for (int k = 0; k < QueryLens[w]; k++)
        if (text[k] != word[k]) return false;
    return true;
}

// Whether word w stands anywhere in the len characters of text.  The
// texts are short and so are the words: a plain look along the text for
// the word's anchor character beats a general string search.
static bool WordIn(const char* text, int len, int w) {
    int wordLen = QueryLens[w], anchor = QueryAnchors[w];
    char a = QueryWords[w][anchor];
    for (int at = 0; at + wordLen <= len; at++)
        if (text[at + anchor] == a && WordAt(text + at, w)) return true;
    return false;
}

// Where the first word stands in description i: at its start, at the
// start of one of its words, anywhere else, or nowhere (RANKS).  The
// description holds the word's characters.  The summaries of its first
// characters spare most descriptions a look along their text: the
// results of a word of one letter, which most descriptions hold, take
// none at all.
static unsigned char RankIn(int i) {
    const FoldedDesc* d = &FoldedDescs[i];
    const char* word = QueryWords[0];
    int wordLen = QueryLens[0];
    if (QueryMaskDecides[0]) {
        unsigned char inside = (d->Starts & QueryMasks[0]) != 0 ? RANK_WORD_START : RANK_INSIDE;
        return d->First == word[0] ? (unsigned char)RANK_AT_START : inside;
    }
    if (wordLen > d->Len) return RANKS;
    const char* text = FoldedPool + d->TextAt;
    if (d->First == word[0] && (wordLen == 1 || WordAt(text, 0))) return RANK_AT_START;
    if ((d->Starts & BitOf(word[0])) != 0)
        for (int at = 1; at + wordLen <= d->Len; at++)
            if (text[at - 1] == ' ' && text[at] == word[0] && WordAt(text + at, 0)) return RANK_WORD_START;
    return WordIn(text, d->Len, 0) ? (unsigned char)RANK_INSIDE : (unsigned char)RANKS;
}

// Which of the query's words each path holds.  No program is of path 0.
static void MatchPaths() {
    PathWords[0] = 0;
    PathNeed[0] = ~(uint64_t)0;
    for (int p = 1; p <= NumOfPaths; p++) {
        const FoldedPath* path = &FoldedPaths[p];
        const char* text = FoldedPool + path->TextAt;
        unsigned words = 0;
        uint64_t need = 0;
        for (int w = 0; w < NumOfQueryWords; w++) {
            if ((path->Mask & QueryMasks[w]) == QueryMasks[w] && WordIn(text, path->Len, w))
                words |= 1u << w;
            else
                need |= QueryMasks[w];
        }
        PathWords[p] = words;
        PathNeed[p] = need;
    }
}

// Whether program i may hold every word of the query: the words its path
// lacks are made of characters its description holds.  Most programs are
// rejected by this alone.
static bool MayHold(int i) {
    uint64_t need = PathNeed[EntryPath[i]];
    return (DescMask[i] & need) == need;
}

// The rank of program i, which MayHold, or RANKS when it does not hold
// every word, each in its description or its sub-menu path.  The rank is
// where the first word stands in the description; one that stands only in
// the path is found inside.
static unsigned char RankOf(int i) {
    uint64_t mask = DescMask[i];
    unsigned words = PathWords[EntryPath[i]];
    unsigned char rank = (mask & QueryMasks[0]) == QueryMasks[0] ? RankIn(i) : (unsigned char)RANKS;
    if (rank == RANKS) {
        if ((words & 1u) == 0) return RANKS;
        rank = RANK_INSIDE;
    }
    // The other words the path lacks, whose characters the description
    // holds.
    for (int w = 1; w < NumOfQueryWords; w++)
        if ((words & (1u << w)) == 0 && !QueryMaskDecides[w] &&
            !WordIn(FoldedPool + FoldedDescs[i].TextAt, FoldedDescs[i].Len, w))
            return RANKS;
    return rank;
}

// Every word of the last query stands, whole, in the new one's words: the
// last query's text is where the new one begins.
static bool NarrowsLastQuery(const char* query) {
    if (!LastQueryKnown) return false;
    size_t n = strlen(LastQuery);
    return strncmp(query, LastQuery, n) == 0;
}

// The kept items into FoundItems, each rank's in catalogue order after
// those of the better ranks: one pass, each written straight to its
// place; or, where all are of one rank, as they stand.
static void PlaceByRank(int kept, const int* ofRank) {
    NumOfFoundItems = (short)kept;
    for (int rank = 0; rank < RANKS; rank++)
        if (ofRank[rank] == kept) {
            memcpy(FoundItems, MatchedItems, sizeof(short) * (size_t)kept);
            return;
        }
    int next0 = 0, next1 = ofRank[RANK_AT_START], next2 = next1 + ofRank[RANK_WORD_START];
    for (int k = 0; k < kept; k++) {
        unsigned char rank = MatchedRanks[k];
        int at = rank == RANK_AT_START ? next0 : (rank == RANK_WORD_START ? next1 : next2);
        FoundItems[at] = MatchedItems[k];
        next0 += rank == RANK_AT_START;
        next1 += rank == RANK_WORD_START;
        next2 += rank == RANK_INSIDE;
    }
}

void FilterItems(const char* query) {
    SplitQuery(query);
    MatchPaths();
    // First the programs that may hold the words, then those of them that
    // do, each kept in MatchedItems in catalogue order.  Which ones are
    // kept follows no pattern the processor could guess, so an index is
    // written whether or not it is kept, and the count alone says.
    int mayHold = 0;
    if (NarrowsLastQuery(query)) {
        for (int k = 0; k < NumOfMatched; k++) {
            int i = MatchedItems[k];
            MatchedItems[mayHold] = (short)i;
            mayHold += MayHold(i);
        }
    } else {
        for (int i = 0; i < FoldedCount; i++) {
            MatchedItems[mayHold] = (short)i;
            mayHold += MayHold(i);
        }
    }
    int kept = 0;
    int ofRank[RANKS + 1] = {0, 0, 0, 0};
    for (int k = 0; k < mayHold; k++) {
        int i = MatchedItems[k];
        unsigned char rank = NumOfQueryWords == 0 ? (unsigned char)RANK_AT_START : RankOf(i);
        MatchedItems[kept] = (short)i;
        MatchedRanks[kept] = rank;
        ofRank[rank]++;
        kept += rank != RANKS;
    }
    NumOfMatched = (short)kept;
    LastQueryKnown = CopyBounded(LastQuery, sizeof LastQuery, query);
    PlaceByRank(kept, ofRank);
}
