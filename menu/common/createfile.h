// Files the menu creates or replaces whole (MENULIST.DAT, LASTCHCE.BAT,
// MENU.BAT, the RunProg batch files of the batch form).  Without them the next run could not go on, so a failure ends
// the program at once with "Cannot create NAME".
#pragma once

#include "platform/files.h"

DosFile* CreateOrExit(const char* name);
// A file whose replacement failed on closing counts as not created: the
// old one would otherwise pass for the new one.
void CloseCreatedOrExit(DosFile* f, const char* name);
