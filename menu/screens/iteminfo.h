// The item information screen (space bar on the menu).
#pragma once

void DisplayItemInfo(int current, int first);
