// The filter behind the find line.  It runs on every key typed, over a
// catalogue of up to 1000 items, so it works on a copy of the catalogue
// folded to lower case once when the line opens, rejects most items by a
// mask of the characters they hold before any text search, and keeps all
// of its state in fixed tables: nothing is allocated per key.
#include "menu/screens/findmatch.h"

#include <cstdint>
#include <cstring>

#include "menu/common/textbuf.h"

short FoundItems[MAX_ITEMS];
short NumOfFoundItems = 0;

enum { FOLDED_LEN = 82 + 1 + SUBPATH_LEN, RANK_AT_START = 0, RANK_WORD_START = 1, RANK_INSIDE = 2, RANKS = 3 };

// Per item: description and sub-menu path in lower case, joined by a line
// feed (which no typed word holds, so no word matches across the two), the
// length of the description part, and the mask of characters present.
static char FoldedText[MAX_ITEMS][FOLDED_LEN];
static unsigned char FoldedDescLen[MAX_ITEMS];
static uint64_t FoldedMask[MAX_ITEMS];
static short FoldedCount = 0;

static char QueryWords[FIND_WORDS_MAX][FIND_LINE_MAX + 1];
static uint64_t QueryMasks[FIND_WORDS_MAX];
static short NumOfQueryWords = 0;
static unsigned char ItemRank[MAX_ITEMS];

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
    FoldedCount = NumOfItems < 0 ? (short)0 : (NumOfItems > MAX_ITEMS ? (short)MAX_ITEMS : NumOfItems);
    for (int i = 0; i < FoldedCount; i++) {
        char* text = FoldedText[i];
        int len = FoldInto(text, 0, FOLDED_LEN, ItemList[i].Description);
        FoldedDescLen[i] = (unsigned char)len;
        if (len < FOLDED_LEN - 1) {
            text[len++] = '\n';
            text[len] = '\0';
        }
        FoldInto(text, len, FOLDED_LEN, ItemList[i].SubMenuPath);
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
        QueryMasks[NumOfQueryWords] = MaskOf(word);
        NumOfQueryWords++;
    }
}

static bool HoldsEveryWord(int i) {
    for (int w = 0; w < NumOfQueryWords; w++) {
        if ((FoldedMask[i] & QueryMasks[w]) != QueryMasks[w]) return false;
        if (strstr(FoldedText[i], QueryWords[w]) == nullptr) return false;
    }
    return true;
}

// Where the first word stands in the description.
static unsigned char RankOf(int i) {
    if (NumOfQueryWords == 0) return RANK_AT_START;
    const char* desc = FoldedText[i];
    const char* word = QueryWords[0];
    size_t len = strlen(word);
    if (strncmp(desc, word, len) == 0) return RANK_AT_START;
    const char* descEnd = desc + FoldedDescLen[i];
    for (const char* p = strstr(desc, word); p != nullptr && p + len <= descEnd; p = strstr(p + 1, word))
        if (p[-1] == ' ') return RANK_WORD_START;
    return RANK_INSIDE;
}

void FilterItems(const char* query) {
    SplitQuery(query);
    NumOfFoundItems = 0;
    short matched = 0;
    for (int i = 0; i < FoldedCount; i++) {
        ItemRank[i] = RANKS;
        if (ItemList[i].BatchName[0] == '\0' || !HoldsEveryWord(i)) continue;
        ItemRank[i] = RankOf(i);
        matched++;
    }
    // One pass per rank keeps catalogue order within each rank.
    for (unsigned char rank = 0; rank < RANKS && NumOfFoundItems < matched; rank++)
        for (int i = 0; i < FoldedCount; i++)
            if (ItemRank[i] == rank) FoundItems[NumOfFoundItems++] = (short)i;
}
