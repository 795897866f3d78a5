// The import's sets of texts: the texts one after another in a table that
// fills from its start, and an open-addressed hash table of their places,
// so that a tree of thousands of directories looks each one up at once and
// a small import touches only a few pages of either.
#include "menu/maintenance/importsets.h"

#include <cstring>

#include "menu/common/globals.h"
#include "menu/common/textbuf.h"

enum { SET_ENTRIES = 65536, SET_SLOTS = 2 * SET_ENTRIES };

struct SetEntry {
    char Text[LINE_BUF];
    int Number;
};

static SetEntry Entries[NUM_SETS][SET_ENTRIES];
static int Slots[NUM_SETS][SET_SLOTS];      // place in Entries plus one; 0 is empty
static int Count[NUM_SETS];

void ForgetSet(int set) {
    if (Count[set] > 0) memset(Slots[set], 0, sizeof Slots[set]);
    Count[set] = 0;
}

static unsigned HashOf(const char* text) {
    unsigned h = 2166136261u;
    for (; *text != '\0'; text++) h = (h ^ (unsigned char)*text) * 16777619u;
    return h;
}

// The slot of the text, or the empty slot where it would go.
static int SlotOf(int set, const char* text) {
    unsigned slot = HashOf(text) % SET_SLOTS;
    while (Slots[set][slot] != 0 && strcmp(Entries[set][Slots[set][slot] - 1].Text, text) != 0)
        slot = (slot + 1) % SET_SLOTS;
    return (int)slot;
}

bool AddToSet(int set, const char* text) {
    if (strlen(text) >= LINE_BUF) return false;
    int slot = SlotOf(set, text);
    if (Slots[set][slot] != 0) return true;
    if (Count[set] >= SET_ENTRIES) return false;
    SetEntry* e = &Entries[set][Count[set]++];
    CopyBounded(e->Text, sizeof e->Text, text);
    e->Number = 0;
    Slots[set][slot] = Count[set];
    return true;
}

bool InSet(int set, const char* text) {
    return NumberOf(set, text) != nullptr;
}

int* NumberOf(int set, const char* text) {
    if (strlen(text) >= LINE_BUF) return nullptr;
    int slot = SlotOf(set, text);
    return Slots[set][slot] != 0 ? &Entries[set][Slots[set][slot] - 1].Number : nullptr;
}
