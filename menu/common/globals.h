// The few values every part of the menu program shares: the size of its
// line buffers, the drive and the directory it was started from, the
// refresh request of the command line, and the flag the menu sets when the
// user chooses EXIT FROM MENU.  The program's entry fills them; everything else reads them.
#pragma once

enum { LINE_BUF = 82 };   // every path, drive list, field and level name

extern short OldDisk;                // the drive current at start (A = 0)
extern char ProgramPath[LINE_BUF];
extern short RefreshFlag;
extern short ExitFlag;
