// New files written as one group into one directory (files.h).
//
// A file replaced whole on its own is flushed to the disk before its
// rename, one flush each; for thousands of new files that flush is most of
// the time spent.  The group's files are written to their temporaries as
// any other, kept unnamed, and made to last together when the group ends:
// one flush of the file system, then the renames in the order the files
// were written, then one flush of the directory, so that the names last
// too.  A name never stands for bytes that may not be on the disk yet: a
// crash before the end leaves only temporaries, which the next write into
// the directory removes (tempfiles.cpp).
//
// The directory's names are read once, when the group begins; every name
// the group takes is added to them.  So writing a file costs no reading of
// the directory, however many it holds.  A name made by another program
// while the group is open is never replaced: the rename refuses it.
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/dospath_internal.h"
#include "platform/files.h"
#include "platform/internal.h"

namespace {

struct Written {
    std::string tmp, target, dosPath;
};

struct Group {
    bool open = false;
    int dirFd = -1;                                      // opened at the start: the flush reports
    std::string hostDir;                                 // every error since then
    std::unordered_set<std::string> taken;               // DOS names and host names in upper case
    std::unordered_map<std::string, std::string> dosPathOf;   // of the files open, by host target
    std::vector<Written> written;                        // closed whole, not named yet
};

Group& TheGroup() {
    static auto* group = new Group;   // still there for the exit handler
    return *group;
}

// A program that ends without ending its group leaves no temporary of it.
void RemoveUnnamed() {
    for (const Written& w : TheGroup().written) unlink(w.tmp.c_str());
}

// The temporaries from `from` on thrown away, the group closed.
void CloseGroup(size_t from) {
    Group& g = TheGroup();
    for (size_t i = from; i < g.written.size(); ++i) unlink(g.written[i].tmp.c_str());
    g.written.clear();
    g.dosPathOf.clear();
    g.taken.clear();
    if (g.dirFd >= 0) close(g.dirFd);
    g.dirFd = -1;
    g.open = false;
    dospath::ForgetListings();
}

// The rename that never replaces; on a file system that lacks it the name
// is looked for first.
bool NameFile(const Written& w) {
    if (renameat2(AT_FDCWD, w.tmp.c_str(), AT_FDCWD, w.target.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    struct stat st;
    if (lstat(w.target.c_str(), &st) == 0) {
        errno = EEXIST;
        return false;
    }
    return rename(w.tmp.c_str(), w.target.c_str()) == 0;
}

void CopyName(char* out, int size, const std::string& name) {
    if (!out || size <= 0) return;
    snprintf(out, (size_t)size, "%s", name.c_str());
}

}  // namespace

void KeepNewFile(const std::string& tmp, const std::string& target) {
    Group& g = TheGroup();
    auto it = g.dosPathOf.find(target);
    g.written.push_back(Written{tmp, target, it != g.dosPathOf.end() ? it->second : target});
    if (it != g.dosPathOf.end()) g.dosPathOf.erase(it);
}

void DropNewFile(const std::string& target) {
    Group& g = TheGroup();
    auto it = g.dosPathOf.find(target);
    if (it == g.dosPathOf.end()) return;
    g.taken.erase(dospath::UpperAscii(target.substr(target.rfind('/') + 1)));
    g.dosPathOf.erase(it);
}

int BeginNewFiles(const char* dosDir) {
    Group& g = TheGroup();
    if (g.open) CloseGroup(0);
    dospath::Resolved r;
    if (!dosDir || !dospath::Resolve(dosDir, &r) || !r.lastExists) {
        errno = ENOENT;
        return -1;
    }
    std::string host = dospath::HostJoin(r.drive, r.host);
    int fd = open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    static bool registered = false;
    if (!registered) {
        atexit(RemoveUnnamed);
        registered = true;
    }
    RemoveStaleTemporaries(host);
    g.open = true;
    g.dirFd = fd;
    g.hostDir = host;
    for (const dospath::Entry& e : dospath::ListNames(host)) {
        g.taken.insert(e.dos);
        g.taken.insert(dospath::UpperAscii(e.host));
    }
    return 0;
}

DosFile* FOpenNew(const char* dosPath) {
    Group& g = TheGroup();
    dospath::Resolved dir;
    std::string name;
    if (!g.open || !dosPath || !dospath::ResolveParent(dosPath, &dir, &name) ||
        dospath::HostJoin(dir.drive, dir.host) != g.hostDir) {
        errno = EINVAL;
        return nullptr;
    }
    if (g.taken.count(name) > 0) {
        errno = EEXIST;
        return nullptr;
    }
    std::string target = g.hostDir + "/" + name;
    DosFile* f = OpenGroupedFile(target, name);
    if (!f) return nullptr;
    g.taken.insert(name);
    g.dosPathOf[target] = dosPath;
    return f;
}

static std::function<void()>& NamingHook() {
    static auto* hook = new std::function<void()>;
    return *hook;
}

void SetNewFilesNamingHook(std::function<void()> hook) {
    NamingHook() = std::move(hook);
}

int EndNewFiles(int* named, char* failedName, int size) {
    Group& g = TheGroup();
    if (named) *named = 0;
    CopyName(failedName, size, "");
    if (!g.open) return 0;
    if (g.written.empty()) {
        CloseGroup(0);
        return 0;
    }
    if (NamingHook()) NamingHook()();
    if (syncfs(g.dirFd) != 0) {
        int why = errno ? errno : EIO;
        CopyName(failedName, size, g.written.front().dosPath);
        CloseGroup(0);
        return why;
    }
    size_t n = 0;
    int why = 0;
    for (; n < g.written.size(); ++n) {
        if (NameFile(g.written[n])) continue;
        why = errno ? errno : EIO;
        CopyName(failedName, size, g.written[n].dosPath);
        break;
    }
    // The names made: lasting only once the directory is on the disk.
    if (n > 0 && fsync(g.dirFd) != 0 && why == 0) {
        why = errno ? errno : EIO;
        CopyName(failedName, size, g.written.front().dosPath);
    }
    if (named) *named = (int)n;
    CloseGroup(n);
    return why;
}
