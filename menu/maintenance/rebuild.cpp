// The displayed list after the catalogue changed in place.
#include "menu/maintenance/maintenance.h"

#include "menu/display/displist.h"

// A sub-menu's list always holds its five fixed entries (exit, return and
// the three tail entries); five means the level has nothing of its own left.
enum { FIXED_SUBMENU_ENTRIES = 5 };

void RebuildAndClimb() {
    RefreshSubMenu();
    while (SubMenuDepth > 0 && NumOfDisplayedItems == FIXED_SUBMENU_ENTRIES) {
        SubMenuDepth--;
        FormCurrentSubMenu();
        RefreshSubMenu();
    }
}
