// The filter behind the find line.  It runs on every key typed, over a
// catalogue of up to 32,000 entries, so it works on a copy of the catalogue
// folded to lower case once when the line opens, rejects most items by a
// mask of the characters they hold before any text search, looks again
// only at the items the last query found while the user types on, and
// keeps all of its state in fixed tables: nothing is allocated per key.
#include "menu/screens/findmatch.h"

#include <cstdint>
#include <cstring>

#include "menu/common/textbuf.h"

short FoundItems[MAX_ITEMS];
short NumOfFoundItems = 0;

enum { FOLDED_LEN = ENTRY_TEXT_LEN + 1 + SUBPATH_LEN, RANK_AT_START = 0, RANK_WORD_START = 1, RANK_INSIDE = 2, RANKS = 3 };

// Per item: description and sub-menu path in lower case, joined by a line
// feed (which no typed word holds, so no word matches across the two), the
// lengths of the description part and of the whole, and the mask of
// characters present.
static char FoldedText[MAX_ITEMS][FOLDED_LEN];
static unsigned char FoldedDescLen[MAX_ITEMS];
static unsigned char FoldedLen[MAX_ITEMS];
static uint64_t FoldedMask[MAX_ITEMS];
static short FoldedCount = 0;
static_assert(FOLDED_LEN <= 256, "the lengths fit a byte");

static char QueryWords[FIND_WORDS_MAX][FIND_LINE_MAX + 1];
static unsigned char QueryLens[FIND_WORDS_MAX];
static uint64_t QueryMasks[FIND_WORDS_MAX];
static short NumOfQueryWords = 0;
static unsigned char ItemRank[MAX_ITEMS];

// The items the last query found, in catalogue order.  A query that only
// adds characters to the last one (the user typing on) can find no item
// the last one did not, so only these are looked at again.
static short MatchedItems[MAX_ITEMS];
static short NumOfMatched = 0;
static char LastQuery[FIND_LINE_MAX + 1];
static bool LastQueryKnown = false;

// Lower case as code page 437 has it: É finds é, and the other way round.
static char FoldChar(char c) {
    return LowerChar(c);
}

static uint64_t MaskOf(const char* text) {
    uint64_t mask = 0;
    for (; *text; text++) mask |= (uint64_t)1 << ((unsigned char)*text & 63);
    return mask;
}

// Writes src folded to lower case from index at on, cut to the buffer;
// returns the index after the last character written.
static int FoldInto(char* dst, int at, int size, const char* src) {
    while (*src && at < size - 1) dst[at++] = FoldChar(*src++);
    dst[at] = '\0';
    return at;
}

void PrepareFind() {
    LastQueryKnown = false;
    FoldedCount = NumOfItems < 0 ? (short)0 : (NumOfItems > MAX_ITEMS ? (short)MAX_ITEMS : NumOfItems);
    for (int i = 0; i < FoldedCount; i++) {
        char* text = FoldedText[i];
        int len = FoldInto(text, 0, FOLDED_LEN, ItemList[i].Description);
        FoldedDescLen[i] = (unsigned char)len;
        if (len < FOLDED_LEN - 1) {
            text[len++] = '\n';
            text[len] = '\0';
        }
        FoldedLen[i] = (unsigned char)FoldInto(text, len, FOLDED_LEN, ItemList[i].SubMenuPath);
        FoldedMask[i] = MaskOf(text);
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
        while (*query && *query != ' ') {
            if (n < FIND_LINE_MAX) word[n++] = FoldChar(*query);
            query++;
        }
        word[n] = '\0';
        QueryLens[NumOfQueryWords] = (unsigned char)n;
        QueryMasks[NumOfQueryWords] = MaskOf(word);
        NumOfQueryWords++;
    }
}

// Where word w first stands in item i's text at or after from, wholly
// before end; -1 when nowhere.  The texts are short and so are the words:
// a look for the first character and a comparison of the rest beat a
// general string search, which the filter would call for every item.
static int FindWord(int i, int from, int end, int w) {
    const char* text = FoldedText[i];
    const char* word = QueryWords[w];
    int len = QueryLens[w];
    for (int at = from; at + len <= end;) {
        const char* p = (const char*)memchr(text + at, word[0], (size_t)(end - len + 1 - at));
        if (p == nullptr) return -1;
        at = (int)(p - text);
        if (memcmp(p + 1, word + 1, (size_t)len - 1) == 0) return at;
        at++;
    }
    return -1;
}

// The rank of item i, or RANKS when it does not hold every word.  The
// rank is where the first word stands in the description: at its start,
// at the start of one of its words, or anywhere else (the sub-menu path
// included).
static unsigned char RankOf(int i) {
    if ((FoldedMask[i] & QueryMasks[0]) != QueryMasks[0]) return RANKS;
    for (int w = 1; w < NumOfQueryWords; w++)
        if ((FoldedMask[i] & QueryMasks[w]) != QueryMasks[w]) return RANKS;
    int first = FindWord(i, 0, FoldedLen[i], 0);
    if (first < 0) return RANKS;
    for (int w = 1; w < NumOfQueryWords; w++)
        if (FindWord(i, 0, FoldedLen[i], w) < 0) return RANKS;
    if (first == 0) return RANK_AT_START;
    const char* text = FoldedText[i];
    int descEnd = FoldedDescLen[i];
    for (int at = first; at >= 0; at = FindWord(i, at + 1, descEnd, 0))
        if (at + QueryLens[0] <= descEnd && text[at - 1] == ' ') return RANK_WORD_START;
    return RANK_INSIDE;
}

// Every word of the last query stands, whole, in the new one's words: the
// last query's text is where the new one begins.
static bool NarrowsLastQuery(const char* query) {
    if (!LastQueryKnown) return false;
    size_t n = strlen(LastQuery);
    return strncmp(query, LastQuery, n) == 0;
}

void FilterItems(const char* query) {
    SplitQuery(query);
    bool narrow = NarrowsLastQuery(query);
    int candidates = narrow ? NumOfMatched : FoldedCount;
    int kept = 0;
    for (int k = 0; k < candidates; k++) {
        int i = narrow ? MatchedItems[k] : k;
        if (ItemList[i].BatchName[0] == '\0') continue;
        unsigned char rank = NumOfQueryWords == 0 ? (unsigned char)RANK_AT_START : RankOf(i);
        if (rank == RANKS) continue;
        ItemRank[i] = rank;
        MatchedItems[kept++] = (short)i;
    }
    NumOfMatched = (short)kept;
    LastQueryKnown = CopyBounded(LastQuery, sizeof LastQuery, query);
    // One pass per rank keeps catalogue order within each rank.
    NumOfFoundItems = 0;
    for (unsigned char rank = 0; rank < RANKS; rank++)
        for (int k = 0; k < kept; k++)
            if (ItemRank[MatchedItems[k]] == rank) FoundItems[NumOfFoundItems++] = MatchedItems[k];
}
