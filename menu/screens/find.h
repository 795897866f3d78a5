// The find line: "/" on the menu filters the items of every level by the
// words typed, and Enter chooses the highlighted one as if the user had
// opened its sub-menu and chosen it there.
#pragma once

enum { FIND_ESCAPED = 0, FIND_CHOSEN = 1 };

// FIND_CHOSEN: the level and the highlight are now the chosen item's and
// the menu ends as after Enter.  FIND_ESCAPED: level and highlight are as
// they were, the menu screen drawn again.
short FindItem();
