// Deleting an item's batch file (Alt-D) or its program's directory tree
// (Alt-X) from the item information screen.
#pragma once

// parsed: non-zero when the batch file of entry index of DisplayedItemList
// was just read as a RunProg batch file, so that WordList holds its words.
// Both return 1 when they changed the lists, 0 when nothing was done.
short DeleteViewedBatch(int parsed, int index);
short DeleteViewedProg(int parsed, int index);

// Every file and subdirectory below drive + path ("C:", "\GAMES\UW2\"),
// then the directory itself, each reported in the window of rows 3 to 23.
void KillDir(const char* drive, const char* path);

// The question of a deletion on row 25 in white on red: before + name +
// after, the name cut so that the row never reaches column 80 (a write
// there would scroll the screen); then a beep.  Confirm() takes the answer.
void AskDeletion(const char* before, const char* name, const char* after);

// After a deletion: entry index of DisplayedItemList and every catalogue
// item of its batch name leave the lists, items whose programs have gone
// with them (when absent programs are omitted), the menu climbs out of a
// level left empty, MENULIST.DAT and the info line follow.  Returns 1.
short DropDeletedItem(int index);
