// The catalogue: the item store (here), MENULIST.DAT (menufile.h), the
// RunProg batch files and their parser (parser.h) and the search for a
// program on the configured drives (presence.h).  The rescan of the batch
// directory, which rebuilds the displayed list too, is a maintenance flow
// (menu/maintenance/scan.h).
//
// The item store: every catalogue entry of every sub-menu in one table.
#pragma once

// 32,000 entries, items and sub-menu entries together: every count and
// index of the catalogue and of a displayed level still fits a signed
// 16-bit number, as CC and FC carry them between runs.  The tables are
// static, and only the part of them in use is ever touched, so a small
// catalogue costs no more memory than it did.
enum { MAX_ITEMS = 32000, DESC_LEN = 57, BATCH_LEN = 13, SUBPATH_LEN = 57 };

// An entry's texts stand in the store's text pool (store.cpp): each
// entry's description, and each sub-menu path once, shared by every entry
// of that sub-menu.  A record is then a fraction of the size of one that
// held its texts whole, which a catalogue of thousands of entries, read at
// every start of the menu, feels in every page it touches.
//
// A description takes at most ENTRY_TEXT_LEN - 1 characters: enough for a
// synthesised "[  Sub-Menu name  ]" of any level name that fits
// SubMenuPath (12 + 56 + 3 characters); item descriptions stay within 56.
// The sort changes a description in place, never its length.
enum { ENTRY_TEXT_LEN = 12 + SUBPATH_LEN - 1 + 3 + 1 };
struct MenuItem {
    char* Description;
    const char* SubMenuPath;   // at most SUBPATH_LEN - 1 characters
    char BatchName[BATCH_LEN];
};

extern MenuItem ItemList[MAX_ITEMS];
extern short NumOfItems;
// Items that found the store full since the last NewItemList, and so are
// not in the catalogue: the rebuild's closing message says how many.
extern short ItemsLeftOut;

void NewItemList();
// The texts of an entry that a caller writes itself (a test's catalogue),
// put into the pool as they stand and cut to their fields: no upper case
// and no sub-menu entries, as StoreItem makes them.
void PutEntryTexts(MenuItem* m, const char* description, const char* batchName, const char* subMenuPath);
void StoreItem(const char* description, const char* batchName, const char* subMenuPath);
// StoreItem of texts whose lengths are known, without line ends and
// without a NUL within them.  The catalogue's loader hands the lines over
// where they stand in its read buffer.
void StoreItemOfLength(const char* description, int descLen, const char* batchName, int batchLen,
                       const char* subMenuPath, int pathLen);
void SortItemList();
// The start of the menu shows its first frame before it sorts the
// catalogue it loaded (a catalogue of thousands of entries, and one out of
// order above all, takes a while): SortItemListSoon leaves the sort
// pending.  While it is, the level shown is put in order on its own
// (SortEntryIndices, in the order the whole sort gives it); FinishSort,
// before the first key is acted on and before the catalogue is written,
// sorts the store.  Every other change of the store sorts it whole.
void SortItemListSoon();
short SortIsPending();
void FinishSort();
// Entries of the store, given by their indices in the order they stand,
// put into the order of the sort.
void SortEntryIndices(short* entries, int n);
// Takes entry index out of the store, moving the later ones up.  Entries
// are only ever changed through these procedures: the store keeps an index
// of its sub-menu paths in step with them.
void RemoveStoreEntry(int index);
// The entries were moved (the sort, sort.cpp): the index of the paths is
// built again before it is next used.
void StoreOrderChanged();
