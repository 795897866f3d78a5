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

// Which program directories Alt-X may delete.
enum TreeVerdict {
    TREE_MAY_GO,            // a directory below the root of its drive, or none at all
    TREE_BAD_NAME,          // drive or path not of the form "C:" and "\DIR\"
    TREE_IS_ROOT,           // the path names the root directory of the drive
    TREE_OUTSIDE_DRIVE,     // through a link, the directory lies outside the drive
    TREE_HOLDS_BATCH,       // the batch directory is the directory or lies below it
    TREE_HOLDS_MENU,        // so does the menu program's own directory
};

// drive: "C:"; path: "\GAMES\UW2\".  Decided on where the directories really
// are on the host, so a link or a ".." in the path cannot hide the root, a
// directory outside the drive or the system's own directories.
TreeVerdict CheckTreeMayGo(const char* drive, const char* path);
