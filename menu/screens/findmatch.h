// Finding programs among the items of every level of the catalogue by the
// words typed on the find line.
#pragma once

#include "menu/catalogue/store.h"

enum { FIND_LINE_MAX = 60, FIND_WORDS_MAX = 16 };

// The results of the last FilterItems: indices into ItemList, best first.
extern short FoundItems[MAX_ITEMS];
extern short NumOfFoundItems;

// Takes a folded copy of the catalogue for the filtering; called when the
// find line opens and again after the catalogue changed.
void PrepareFind();
// The items (not the synthesised sub-menu entries) whose description or
// sub-menu path holds every word of query, without regard to case and in
// any order.  Descriptions that begin with the first word come first, then
// those where a word of the description begins with it, then the rest;
// ties keep catalogue order.  An empty query finds every item.
void FilterItems(const char* query);
