// What the screens and the maintenance flows share, below both: the
// displayed list of the level shown and the sub-menu path (here, and the
// following of another session's change in follow.cpp), and the panel
// with its info line (infoline.h).
#pragma once

#include <climits>

#include "menu/catalogue/store.h"
#include "menu/common/globals.h"

// A level shows every entry the catalogue could put into it, with the five
// fixed entries (exit, return and the three tail entries) around them.
enum { MAX_DISPLAYED = MAX_ITEMS + 5, MAX_DEPTH = 10 };
static_assert(MAX_DISPLAYED <= SHRT_MAX, "an entry's index fits CurrentChoice and CC");

// Name holds any entry text whole, return entries of long parent names too.
struct DisplayedItem {
    char Name[LINE_BUF];
    char DisplayName[LINE_BUF];
    char BatchName[13];
    char SubMenuPath[LINE_BUF];
};

extern DisplayedItem DisplayedItemList[MAX_DISPLAYED];
extern short NumOfDisplayedItems;
extern char CurrentSubMenu[LINE_BUF];
extern char SubMenu[MAX_DEPTH + 1][LINE_BUF];
extern short SubMenuDepth;
extern short FirstChoice;
extern short CurrentChoice;

void NewDisplayedItemList();
void AddEndDisplayedItems();
void PadDisplayedNames();
short SplitCurrentSubMenu();
void FormCurrentSubMenu();
void RefreshSubMenu();
void ChangeSubMenu(int choice);
// The displayed list built again for the level shown; a sub-menu that has
// lost its last entry is left for the nearest enclosing level with one, or
// the main menu.  The highlight is only pulled into the list.
void RebuildAndClimb();
// When another session has replaced MENULIST.DAT since this one last read
// or wrote it: the catalogue read again, the level shown built anew with
// the highlight on the same entry (by its name) where it still is, and the
// info line's text rebuilt; 1 then, and the caller redraws.  0 otherwise.
short FollowMenuFile();
// The level name inside a sub-menu entry's text "[  Sub-Menu name  ]",
// copied to name; 0 when the text is not of that exact form (an item whose
// own description merely begins with "[") or the name does not fit.
int SubMenuEntryLevel(const char* text, char* name, int size);
