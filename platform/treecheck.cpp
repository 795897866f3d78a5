// Opening a tree for deletion, and the checks made on it before it goes.
//
// Every check compares devices and inodes of directories that are open, so
// that a name cannot stand for one directory when it is checked and for
// another when it is deleted: the caller checks the handle it will walk.
// "Lies in" is decided by climbing from a directory through ".." to the
// host's root, which the kernel resolves on the directory itself, not on
// any name that leads to it.
#include "platform/treedelete.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/dospath_internal.h"

namespace {

// More levels than any host allows a path to have: a safeguard against a
// file system whose ".." never comes to an end.
enum { MAX_CLIMB = 4096 };

bool SameDir(const struct stat& a, dev_t dev, ino_t ino) {
    return a.st_dev == dev && a.st_ino == ino;
}

// Whether the open directory `fd` is the directory dev/ino or lies below
// it.  `fd` stays open; the climb has handles of its own, which need no
// permission to read the directories they pass.
bool DirLiesIn(int fd, dev_t dev, ino_t ino) {
    int cur = openat(fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    bool inside = false;
    for (int level = 0; cur >= 0 && level < MAX_CLIMB; level++) {
        struct stat here;
        if (fstat(cur, &here) != 0) break;
        if (SameDir(here, dev, ino)) {
            inside = true;
            break;
        }
        int up = openat(cur, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        struct stat above;
        bool atRoot = up < 0 || fstat(up, &above) != 0 || SameDir(above, here.st_dev, here.st_ino);
        close(cur);
        cur = up;
        if (atRoot) break;
    }
    if (cur >= 0) close(cur);
    return inside;
}

bool IdentityOf(const std::string& hostDir, struct stat* st) {
    return stat(hostDir.c_str(), st) == 0 && S_ISDIR(st->st_mode);
}

}  // namespace

DeletionTree::~DeletionTree() { Close(); }

void DeletionTree::Close() {
    if (fd_ >= 0) close(fd_);
    if (parent_ >= 0) close(parent_);
    fd_ = parent_ = -1;
    present_ = false;
}

bool DeletionTree::Open(const char* dosDir) {
    Close();
    size_t len = dosDir ? strlen(dosDir) : 0;
    if (len == 0 || dosDir[len - 1] != '\\') return false;
    dosName_.assign(dosDir, len - 1);
    dospath::Resolved r;
    if (!dospath::Resolve(dosDir, &r) || !r.lastExists) return false;
    std::string host = dospath::HostJoin(r.drive, r.host);
    hostName_ = r.host.empty() ? "" : r.host.back();
    fd_ = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
        present_ = errno != ENOENT && errno != ENOTDIR;
        return present_;
    }
    struct stat st;
    if (fstat(fd_, &st) != 0) {
        Close();
        return false;
    }
    present_ = true;
    dev_ = st.st_dev;
    ino_ = st.st_ino;
    mount_ = MountOf(fd_);
    parent_ = openat(fd_, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return true;
}

bool DeletionTree::Is(const std::string& hostDir) const {
    struct stat st;
    return fd_ >= 0 && IdentityOf(hostDir, &st) && SameDir(st, dev_, ino_);
}

bool DeletionTree::LiesIn(const std::string& hostDir) const {
    struct stat st;
    return fd_ >= 0 && IdentityOf(hostDir, &st) && DirLiesIn(fd_, st.st_dev, st.st_ino);
}

bool DeletionTree::Holds(const std::string& hostPath) const {
    if (fd_ < 0) return false;
    // Each leading part in turn, "/x", "/x/C", "/x/C/APP", ...: a link on
    // the way leads elsewhere, so no part vouches for the next.
    for (size_t end = 0; end != std::string::npos;) {
        end = hostPath.find('/', end + 1);
        std::string part = hostPath.substr(0, end);
        if (part.empty()) continue;
        int fd = open(part.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return false;
        bool inside = DirLiesIn(fd, dev_, ino_);
        close(fd);
        if (inside) return true;
    }
    return false;
}

DeletionTree::Mount DeletionTree::MountOf(int fd) {
    Mount m;
    struct statx stx;
    if (statx(fd, "", AT_EMPTY_PATH, STATX_MNT_ID, &stx) == 0) {
        m.dev = makedev(stx.stx_dev_major, stx.stx_dev_minor);
        m.idKnown = (stx.stx_mask & STATX_MNT_ID) != 0;
        m.id = stx.stx_mnt_id;
        return m;
    }
    struct stat st;
    if (fstat(fd, &st) == 0) m.dev = st.st_dev;
    return m;
}

bool DeletionTree::SameMount(const Mount& a, const Mount& b) {
    if (a.dev != b.dev) return false;
    return !(a.idKnown && b.idKnown) || a.id == b.id;
}

// The tree's own directory goes from the directory that held it when it
// was opened, under the name that is the tree there now: the name it was
// opened by when that is still the tree (not a link to it, not another
// directory put in its place), else whichever entry is.
bool DeletionTree::RemoveTop(bool* alreadyGone) {
    struct stat st;
    *alreadyGone = fstat(fd_, &st) == 0 && st.st_nlink == 0;
    if (*alreadyGone || parent_ < 0) return false;
    auto isTree = [&](const std::string& name) {
        struct stat e;
        return !name.empty() && fstatat(parent_, name.c_str(), &e, AT_SYMLINK_NOFOLLOW) == 0 &&
               S_ISDIR(e.st_mode) && SameDir(e, dev_, ino_);
    };
    std::string name = hostName_;
    if (!isTree(name)) {
        name.clear();
        for (const dospath::Entry& e : dospath::ListNamesAt(parent_))
            if (isTree(e.host)) name = e.host;
    }
    if (name.empty()) return false;
    return unlinkat(parent_, name.c_str(), AT_REMOVEDIR) == 0;
}
