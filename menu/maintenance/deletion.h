// Deleting an item's batch file (Alt-D) or its program's directory tree
// (Alt-X) from the item information screen.
#pragma once

class DeletionTree;

// parsed: non-zero when the batch file of entry index of DisplayedItemList
// was just read as a RunProg batch file, so that WordList holds its words.
// Both return 1 when they changed the lists, 0 when nothing was done.
short DeleteViewedBatch(int parsed, int index);
short DeleteViewedProg(int parsed, int index);

// What KillDir did with a tree.
enum {
    KILL_REFUSED = -1,      // checked again, it may not go: nothing was deleted
    KILL_PART_STAYED = 0,   // part of it could not go (a mount, a directory that cannot be read)
    KILL_ALL_GONE = 1,      // all of it went but hidden and system entries and their directories
};

// Every file and subdirectory below drive + path ("C:", "\GAMES\UW2\"),
// then the directory itself, each reported in the window of rows 3 to 23.
// The tree is checked again, on the directory that is then deleted; a
// refusal shows its error row.  A file that cannot be deleted ends the
// program with "ERROR : Unable to delete" and its name.  One of KILL_*;
// no directory there at all is KILL_ALL_GONE.
short KillDir(const char* drive, const char* path);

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
    TREE_HOLDS_DRIVE,       // the root of a mapped drive would go with it
    TREE_HOLDS_BATCH,       // the batch directory, or a link on the way to it, would go with it
    TREE_HOLDS_MENU,        // so would the menu program's own directory
};

// drive: "C:"; path: "\GAMES\UW2\".  Opens the directory in `tree` and
// decides on that open directory, by where directories really are on the
// host: a link or a ".." in the path cannot hide the root, a directory
// outside the drive or the system's own directories, nor can a link inside
// the tree through which a drive's root, the batch directory or the menu's
// directory is reached.  `tree` is left open for the deletion.
TreeVerdict CheckTreeMayGo(const char* drive, const char* path, DeletionTree* tree);
// Why a tree may not go, as its error row says it; nullptr when it may.
const char* TreeRefusal(TreeVerdict verdict);
