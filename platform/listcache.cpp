// Names of host directories kept between lookups.
//
// A lookup that does not find a name as it is spelt has to read the whole
// directory, since the name may be there in another case or as an alias.
// A rebuild of the menu asks for the same missing directory hundreds of
// times, so the names are kept, and used again only while the directory's
// device, inode, modification and change times are the same as when it was
// read.  Any entry created, removed or renamed in it changes both times; the
// change time cannot be set back by anyone.
//
// A time stamp is only as fine as the file system's clock: a change made in
// the same tick as the reading could leave the times as they were.  So a
// listing is kept only when the directory had last changed well before it
// was read, and only on local file systems, whose times the kernel keeps
// itself (a network file system may report times it cached a while ago).
#include <sys/stat.h>
#include <sys/vfs.h>
#include <linux/magic.h>

#include <ctime>
#include <map>

#include "platform/dospath_internal.h"

namespace dospath {
namespace {

struct Listing {
    dev_t dev;
    ino_t ino;
    timespec mtime, ctime;
    std::shared_ptr<const IndexedNames> names;
};

enum { MAX_LISTINGS = 64 };

std::map<std::string, Listing>& Listings() {
    static auto* listings = new std::map<std::string, Listing>;   // lives as long as the program
    return *listings;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool Unchanged(const Listing& l, const struct stat& st) {
    return l.dev == st.st_dev && l.ino == st.st_ino && SameTime(l.mtime, st.st_mtim) &&
           SameTime(l.ctime, st.st_ctim);
}

long long Nanos(const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; }

// Whether a change after `now` is sure to give the directory other times.
// Time stamps without nanoseconds come from a file system that counts in
// seconds (or two): they need a wider margin than the kernel's clock tick.
bool Settled(const struct stat& st, const timespec& now) {
    bool coarse = st.st_mtim.tv_nsec == 0 && st.st_ctim.tv_nsec == 0;
    long long margin = coarse ? 3000000000LL : 100000000LL;
    long long newest = Nanos(st.st_mtim) > Nanos(st.st_ctim) ? Nanos(st.st_mtim) : Nanos(st.st_ctim);
    return newest + margin < Nanos(now);
}

bool LocalFileSystem(const std::string& hostDir) {
    struct statfs fs;
    if (statfs(hostDir.c_str(), &fs) != 0) return false;
    switch ((unsigned long)fs.f_type) {
    case EXT4_SUPER_MAGIC:   // ext2, ext3 and ext4 share it
    case TMPFS_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
        return true;
    default:
        return false;
    }
}

// The listing and its places; "." and ".." are never found by name.  Of
// two names alike but for their case the first in host name order keeps
// the upper-case place, as a search through the entries would find it.
std::shared_ptr<const IndexedNames> Indexed(std::vector<Entry> entries) {
    auto names = std::make_shared<IndexedNames>();
    names->entries = std::move(entries);
    const std::vector<Entry>& all = names->entries;
    names->byHost.reserve(all.size());
    names->byDos.reserve(all.size());
    names->byFolded.reserve(all.size());
    for (size_t i = 0; i < all.size(); ++i) {
        if (all[i].host == "." || all[i].host == "..") continue;
        names->byHost.emplace(all[i].host, i);
        names->byDos.emplace(all[i].dos, i);
        names->byFolded.emplace(UpperAscii(all[i].host), i);
    }
    return names;
}

// The listing kept of the directory whose times are `st`, or nullptr; one
// that is out of date is dropped.
std::shared_ptr<const IndexedNames> Kept(const std::string& hostDir, const struct stat& st) {
    std::map<std::string, Listing>& listings = Listings();
    auto it = listings.find(hostDir);
    if (it == listings.end()) return nullptr;
    if (Unchanged(it->second, st)) return it->second.names;
    listings.erase(it);
    return nullptr;
}

}  // namespace

std::shared_ptr<const IndexedNames> KeptNames(const std::string& hostDir) {
    std::map<std::string, Listing>& listings = Listings();
    if (listings.find(hostDir) == listings.end()) return nullptr;
    struct stat st;
    if (stat(hostDir.c_str(), &st) != 0) return nullptr;
    return Kept(hostDir, st);
}

std::shared_ptr<const IndexedNames> CachedNames(const std::string& hostDir) {
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    struct stat st;
    if (stat(hostDir.c_str(), &st) != 0) return Indexed(ListNames(hostDir));
    if (std::shared_ptr<const IndexedNames> kept = Kept(hostDir, st)) return kept;
    std::map<std::string, Listing>& listings = Listings();
    std::shared_ptr<const IndexedNames> names = Indexed(ListNames(hostDir));
    if (Settled(st, now) && LocalFileSystem(hostDir)) {
        if (listings.size() >= MAX_LISTINGS) listings.clear();
        listings[hostDir] = Listing{st.st_dev, st.st_ino, st.st_mtim, st.st_ctim, names};
    }
    return names;
}

void ForgetListings() { Listings().clear(); }

}  // namespace dospath
