// Which program directories Alt-X may delete.
#pragma once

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
