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
// A program rather than a synthesised sub-menu entry: kept here so that a
// filter reads only these tables, never the catalogue's larger records.
static bool FoldedIsProgram[MAX_ITEMS];
static short FoldedCount = 0;
static_assert(FOLDED_LEN <= 256, "the lengths fit a byte");

static char QueryWords[FIND_WORDS_MAX][FIND_LINE_MAX + 1];
static unsigned char QueryLens[FIND_WORDS_MAX];
// The character of each word that the search looks for first: the one the
// catalogue's texts hold least often ("v" of "level"), so that few places
// are compared with the whole word.
static unsigned char QueryAnchors[FIND_WORDS_MAX];
static unsigned CharCount[256];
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
    memset(CharCount, 0, sizeof CharCount);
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
        for (const unsigned char* c = (const unsigned char*)text; *c != '\0'; c++) CharCount[*c]++;
        FoldedIsProgram[i] = ItemList[i].BatchName[0] != '\0';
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
        int anchor = 0;
        for (int k = 1; k < n; k++)
            if (CharCount[(unsigned char)word[k]] < CharCount[(unsigned char)word[anchor]]) anchor = k;
        QueryAnchors[NumOfQueryWords] = (unsigned char)anchor;
        QueryMasks[NumOfQueryWords] = MaskOf(word);
        NumOfQueryWords++;
    }
}

// Where word w first stands in item i's text at or after from, wholly
// before end; -1 when nowhere.  The texts are short and so are the words:
// a look for the word's anchor character and a comparison of the whole
// word there beat a general string search, which the filter would call
// for every item.
static int FindWord(int i, int from, int end, int w) {
    const char* text = FoldedText[i];
    const char* word = QueryWords[w];
    int len = QueryLens[w];
    int anchor = QueryAnchors[w];
    for (int at = from + anchor; at + len - anchor <= end;) {
        const char* p = (const char*)memchr(text + at, word[anchor], (size_t)(end - len + anchor + 1 - at));
        if (p == nullptr) return -1;
        int start = (int)(p - text) - anchor;
        if (len == 1 || memcmp(text + start, word, (size_t)len) == 0) return start;
        at = (int)(p - text) + 1;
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
    // The description's words that begin at or after the first place the
    // word stands, looked at where one begins with the word's character.
    const char* text = FoldedText[i];
    const char* word = QueryWords[0];
    int len = QueryLens[0];
    int descEnd = FoldedDescLen[i];
    for (int at = first; at + len <= descEnd; at++)
        if (text[at] == word[0] && text[at - 1] == ' ' && memcmp(text + at, word, (size_t)len) == 0)
            return RANK_WORD_START;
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
        if (!FoldedIsProgram[i]) continue;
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
