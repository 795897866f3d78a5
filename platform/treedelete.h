// Deleting a directory tree through directory handles.
//
// A tree is named once, by its DOS path, when it is opened; from then on
// it is reached only through handles.  Each directory in it is opened
// relative to the directory that holds it, without following a link, and
// each entry is deleted relative to its own directory.  So whatever anyone
// renames or swaps after the tree was opened (a directory replaced by a
// link, the tree moved elsewhere), the deletion never leaves the directory
// it opened: a link met anywhere is deleted as a link, a directory that is
// a link by the time the walk opens it is a link, and the directory moved
// away takes its handle along.
//
// What the deletion leaves, as a DOS directory search would not show it:
// names beginning with "." (hidden) and entries that are neither files,
// links nor directories (pipes, sockets, devices), with the directories
// that hold them.  What it cannot take: another file system mounted
// anywhere in the tree (a mount point, a bind mount of the same file
// system) is neither entered nor deleted.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

// One step of a deletion, in the order the walk takes them.  Directories
// are taken depth first: a subdirectory is entered when the walk meets it.
enum TreeStep {
    TREE_FILE_DELETED,       // a file, or a link (never what it leads to), is gone
    TREE_DIR_REMOVED,        // a directory, emptied, is gone
    TREE_DIR_KEPT,           // a directory that stays: it still holds something, or cannot be read
    TREE_MOUNT_SKIPPED,      // another file system is mounted there: not entered, not deleted
    TREE_FILE_STUCK,         // a file that could not be deleted: the walk ends with it
};

// How a deletion ended.
enum TreeOutcome {
    TREE_ALL_GONE,           // nothing of the tree is left, or there was no tree
    TREE_HIDDEN_STAYED,      // all went but hidden and system entries and the directories holding them
    TREE_PART_STAYED,        // more stayed: a mount, a directory that could not be read or removed
    TREE_STOPPED,            // the walk ended at a file that could not be deleted
};

// dosName: the entry's DOS-style name, the tree's own name followed by the
// 8.3 names (or aliases) of the entries on the way, "C:\GAMES\UW2\DATA\L.DAT";
// each directory's names are read once, so they are the names a search of
// it showed when the walk came to it.
using TreeReport = std::function<void(TreeStep step, const std::string& dosName)>;
// Called for each entry the walk is about to delete or enter, once it has
// looked at what the entry is and just before it acts on it: so that a
// test can change the entry at the moment that matters.  hostName is the
// entry's name in its directory.
using TreeHook = std::function<void(const std::string& dosName, const std::string& hostName)>;

// For tests: a hook that every deletion calls, as Delete's beforeEach,
// when it is given none of its own; nullptr for none.
void SetTreeDeletionHook(TreeHook hook);

class DeletionTree {
public:
    DeletionTree() = default;
    ~DeletionTree();
    DeletionTree(const DeletionTree&) = delete;
    DeletionTree& operator=(const DeletionTree&) = delete;

    // Opens the directory a DOS path names ("C:\GAMES\UW2\", ending in a
    // backslash), as any DOS path is resolved: links on the way, the last
    // name's included, lead where they point, and the directory opened is
    // the one that is there at this moment.  Reports name the tree as the
    // path is spelt, without its final backslash.  False when the path names
    // no directory; a directory that is there but cannot be read makes
    // Present() true and IsOpen() false, and a deletion then only reports
    // that it stays.
    bool Open(const char* dosDir);
    void Close();
    bool Present() const { return present_; }
    bool IsOpen() const { return fd_ >= 0; }

    // The checks before a deletion, made on the directory opened, by
    // device and inode; a host path given here is resolved now, links
    // followed.  False while the tree is not open.
    //
    // The tree is hostDir itself.
    bool Is(const std::string& hostDir) const;
    // The tree is hostDir or lies somewhere below it.
    bool LiesIn(const std::string& hostDir) const;
    // Deleting the tree would take hostPath with it: the directory it
    // names, or one on the way to it (a link included, since the link is
    // deleted with the tree), is the tree or lies in it.  Only the part of
    // the path that is there counts.
    bool Holds(const std::string& hostPath) const;

    // Deletes everything in the tree that may go, then the tree itself,
    // reporting each step.  A tree that is not open is left alone: it was
    // not there (TREE_ALL_GONE), or cannot be read (reported as kept).
    TreeOutcome Delete(const TreeReport& report, const TreeHook& beforeEach = nullptr);

    // What identifies the file system an entry is on: the device, and the
    // mount where the kernel tells it (a bind mount of the same file system
    // has the device of the tree but a mount of its own).
    struct Mount {
        dev_t dev = 0;
        uint64_t id = 0;
        bool idKnown = false;
    };

    static Mount MountOf(int fd);
    static bool SameMount(const Mount& a, const Mount& b);

private:
    bool RemoveTop(bool* alreadyGone);
    int fd_ = -1;              // the tree's own directory
    int parent_ = -1;          // the directory that held it when it was opened
    dev_t dev_ = 0;
    ino_t ino_ = 0;
    Mount mount_;
    bool present_ = false;
    std::string hostName_;     // its name in parent_, as resolved
    std::string dosName_;      // "C:\GAMES\UW2"
};
