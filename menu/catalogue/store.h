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

// Description is wide enough for a synthesised "[  Sub-Menu name  ]" of
// any level name that fits SubMenuPath (12 + 56 + 3 characters); item
// descriptions stay within 56.  No wider: a large catalogue is read into
// these records at every start.
enum { ENTRY_TEXT_LEN = 12 + SUBPATH_LEN - 1 + 3 + 1 };
struct MenuItem {
    char Description[ENTRY_TEXT_LEN];
    char BatchName[BATCH_LEN];
    char SubMenuPath[SUBPATH_LEN];
};

extern MenuItem ItemList[MAX_ITEMS];
extern short NumOfItems;
// Items that found the store full since the last NewItemList, and so are
// not in the catalogue: the rebuild's closing message says how many.
extern short ItemsLeftOut;

void NewItemList();
void StoreItem(const char* description, const char* batchName, const char* subMenuPath);
// StoreItem of texts whose lengths are known, without line ends and
// without a NUL within them.  The catalogue's loader hands the lines over
// where they stand in its read buffer.
void StoreItemOfLength(const char* description, int descLen, const char* batchName, int batchLen,
                       const char* subMenuPath, int pathLen);
void SortItemList();
// Takes entry index out of the store, moving the later ones up.  Entries
// are only ever changed through these procedures: the store keeps an index
// of its sub-menu paths in step with them.
void RemoveStoreEntry(int index);
// The entries were moved (the sort, sort.cpp): the index of the paths is
// built again before it is next used.
void StoreOrderChanged();
