// The walk that deletes an open tree, depth first, through handles.
//
// Each directory's names are read once, when the walk enters it, and each
// entry is then taken by its host name relative to the directory's handle:
// the work is linear in the size of the tree, and no name is ever looked
// up again from the top.  The walk keeps one handle per level it stands
// in, on a stack of its own rather than the program's, so a deep tree
// costs neither stack nor more than MAX_DEPTH handles.
//
// Why an entry stays decides how the deletion ended.  Hidden and system
// entries stay by rule, and so do the directories that hold them; any
// other entry that stays (a mount, a directory that cannot be read or
// removed) means that part of what should have gone is still there.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/dospath_internal.h"
#include "platform/treedelete.h"

namespace {

// Levels the walk goes down; a directory deeper than this stays.  Every
// level holds one handle, and the process has about a thousand.
enum { MAX_DEPTH = 512 };

struct Frame {
    int fd;                                 // the directory, opened without following a link
    std::string dosName;                    // "C:\GAMES\UW2\DATA"
    std::string hostName;                   // its name in the directory below it on the stack
    std::vector<dospath::Entry> entries;    // its names as read when it was entered
    size_t next = 0;
    bool held = false;                      // a hidden or system entry stays in it
    bool lost = false;                      // something else stays in it
};

// What became of one entry.
enum Fate {
    FATE_GONE,       // deleted, or gone before the walk came to it
    FATE_HELD,       // stays by rule
    FATE_LOST,       // stays although it should have gone
    FATE_ENTER,      // a directory, open and to be walked
    FATE_STUCK,      // a file that cannot be deleted
};

class Walk {
public:
    Walk(const TreeReport& report, const TreeHook& hook, const DeletionTree::Mount& mount)
        : report_(report), hook_(hook), mount_(mount) {}
    Fate Take(const Frame& dir, const dospath::Entry& e, bool mayEnter, int* sub);
    // Removes the emptied directory `done` from `below`, the frame under
    // it; marks `below` with what stayed.
    void Finish(const Frame& done, Frame* below);

private:
    Fate EnterDir(const Frame& dir, const std::string& name, const std::string& dosName, bool mayEnter, int* sub);
    Fate DeleteFile(const Frame& dir, const std::string& name, const std::string& dosName);
    const TreeReport& report_;
    const TreeHook& hook_;
    DeletionTree::Mount mount_;
};

Fate Walk::Take(const Frame& dir, const dospath::Entry& e, bool mayEnter, int* sub) {
    if (e.host[0] == '.') return FATE_HELD;          // hidden: a search never shows it
    std::string dosName = dir.dosName + "\\" + e.dos;
    struct stat st;
    if (fstatat(dir.fd, e.host.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? FATE_GONE : FATE_LOST;
    if (S_ISDIR(st.st_mode)) return EnterDir(dir, e.host, dosName, mayEnter, sub);
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) return FATE_HELD;   // a system entry
    if (hook_) hook_(dosName, e.host);
    return DeleteFile(dir, e.host, dosName);
}

Fate Walk::EnterDir(const Frame& dir, const std::string& name, const std::string& dosName, bool mayEnter,
                    int* sub) {
    if (!mayEnter) {
        report_(TREE_DIR_KEPT, dosName);
        return FATE_LOST;
    }
    if (hook_) hook_(dosName, name);
    *sub = openat(dir.fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (*sub < 0) {
        if (errno == ENOENT) return FATE_GONE;
        // No directory any more: whatever took its place (a link) is
        // deleted as an entry of this directory.
        if (errno == ELOOP || errno == ENOTDIR) return DeleteFile(dir, name, dosName);
        report_(TREE_DIR_KEPT, dosName);
        return FATE_LOST;
    }
    if (!DeletionTree::SameMount(DeletionTree::MountOf(*sub), mount_)) {
        close(*sub);
        report_(TREE_MOUNT_SKIPPED, dosName);
        return FATE_LOST;
    }
    return FATE_ENTER;
}

Fate Walk::DeleteFile(const Frame& dir, const std::string& name, const std::string& dosName) {
    // No write permission is needed on the file itself, so a read-only one
    // goes as it is: making it writable first would change every other
    // link to it, wherever that is.
    if (unlinkat(dir.fd, name.c_str(), 0) == 0) {
        report_(TREE_FILE_DELETED, dosName);
        return FATE_GONE;
    }
    if (errno == ENOENT) return FATE_GONE;
    if (errno == EBUSY) {                           // a file mounted over this one
        report_(TREE_MOUNT_SKIPPED, dosName);
        return FATE_LOST;
    }
    report_(TREE_FILE_STUCK, dosName);
    return FATE_STUCK;
}

void Walk::Finish(const Frame& done, Frame* below) {
    if (unlinkat(below->fd, done.hostName.c_str(), AT_REMOVEDIR) == 0) {
        report_(TREE_DIR_REMOVED, done.dosName);
        return;
    }
    int why = errno;
    if (why == ENOENT) return;
    report_(TREE_DIR_KEPT, done.dosName);
    // Held by rule only when nothing else can explain it: what stayed in it
    // stays by rule, and it was kept for holding something.
    if (done.held && !done.lost && (why == ENOTEMPTY || why == EEXIST))
        below->held = true;
    else
        below->lost = true;
}

TreeHook& TestHook() {
    static auto* hook = new TreeHook;          // lives as long as the program
    return *hook;
}

void CloseAll(std::vector<Frame>* stack) {
    for (Frame& f : *stack) close(f.fd);
    stack->clear();
}

}  // namespace

void SetTreeDeletionHook(TreeHook hook) { TestHook() = std::move(hook); }

TreeOutcome DeletionTree::Delete(const TreeReport& report, const TreeHook& beforeEach) {
    if (fd_ < 0) {
        if (!present_) return TREE_ALL_GONE;
        report(TREE_DIR_KEPT, dosName_);
        return TREE_PART_STAYED;
    }
    dospath::ForgetListings();
    Walk walk(report, beforeEach ? beforeEach : TestHook(), mount_);
    std::vector<Frame> stack;
    int top = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        report(TREE_DIR_KEPT, dosName_);
        return TREE_PART_STAYED;
    }
    stack.push_back(Frame{top, dosName_, hostName_, dospath::ListNamesAt(top)});
    Frame last{-1, "", "", {}};
    while (!stack.empty()) {
        Frame& dir = stack.back();
        if (dir.next == dir.entries.size()) {
            close(dir.fd);
            Frame done = std::move(dir);
            stack.pop_back();
            if (stack.empty())
                last = std::move(done);
            else
                walk.Finish(done, &stack.back());
            continue;
        }
        const dospath::Entry& e = dir.entries[dir.next++];
        int sub = -1;
        Fate fate = walk.Take(dir, e, stack.size() < MAX_DEPTH, &sub);
        if (fate == FATE_HELD) dir.held = true;
        if (fate == FATE_LOST) dir.lost = true;
        if (fate == FATE_STUCK) {
            CloseAll(&stack);
            dospath::ForgetListings();
            return TREE_STOPPED;
        }
        if (fate == FATE_ENTER) {
            // Made before the push, which may move `dir` and `e`.
            Frame entered{sub, dir.dosName + "\\" + e.dos, e.host, dospath::ListNamesAt(sub)};
            stack.push_back(std::move(entered));
        }
    }
    dospath::ForgetListings();
    bool alreadyGone = false;
    if (RemoveTop(&alreadyGone)) {
        report(TREE_DIR_REMOVED, dosName_);
        return TREE_ALL_GONE;
    }
    if (alreadyGone) return TREE_ALL_GONE;
    report(TREE_DIR_KEPT, dosName_);
    return last.held && !last.lost ? TREE_HIDDEN_STAYED : TREE_PART_STAYED;
}
