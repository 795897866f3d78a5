// The item information screen.  For now the space bar only puts the menu
// screen back as it was (panel and list); the full screen with the entry's
// details and its maintenance keys replaces this.
#include "menu/display/iteminfo.h"

#include "menu/display/infoline.h"
#include "menu/display/menuscreen.h"

void DisplayItemInfo(int current, int first) {
    DisplayInformation();
    DisplayChoices(first, current);
}
