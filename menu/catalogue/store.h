// The catalogue: the item store (here), MENULIST.DAT (menufile.h), the
// RunProg batch files and their parser (parser.h) and the search for a
// program on the configured drives (presence.h).  The rescan of the batch
// directory, which rebuilds the displayed list too, is a maintenance flow
// (menu/maintenance/scan.h).
//
// The item store: every catalogue entry of every sub-menu in one table.
#pragma once

enum { MAX_ITEMS = 1000, DESC_LEN = 57, BATCH_LEN = 13, SUBPATH_LEN = 57 };

// Description is wide enough for a synthesised "[  Sub-Menu name  ]" of
// any level name that fits SubMenuPath; item descriptions stay within 56.
struct MenuItem {
    char Description[82];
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
void SortItemList();
