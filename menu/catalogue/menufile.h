// MENULIST.DAT, the saved catalogue.
#pragma once

void ReadMenuFile();
void WriteItemList();
