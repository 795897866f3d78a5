// The 8.3 view of a host directory: upper-case names, aliases for host names
// that are no 8.3 names, DOS attributes, DOS wildcards.
//
// A valid 8.3 name is its own DOS name.  Any other host name is known by an
// alias made from that name alone, so that it does not move when entries
// come and go beside it: a batch file or a menu list that names a directory
// by its alias keeps naming that directory.  The alias is the first two
// usable characters of the name, four hexadecimal digits of a hash of the
// whole host name, "~1" and the first three usable characters of the
// extension ("Long Directory Name" is "LO" + hash + "~1").
//
// Two names can still come out alike.  Then the entry that came first (the
// older birth time, where the file system keeps one, else the lower inode
// number; both stay as they are for the entry's life) keeps "~1" and the
// other takes the next free number, "~2".  Two host names that differ only
// in case would show as one 8.3 name: the one sorting first (the
// upper-case spelling, which a DOS path finds as spelt) keeps it and the
// other gets an alias.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "platform/dospath_internal.h"
#include "platform/drives.h"

namespace dospath {
namespace {

bool IsShortChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && strchr("!#$%&'()-@^_`{}~", c) != nullptr;
}

char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// The first `max` characters of `s` that may stand in an 8.3 name.
std::string Usable(const std::string& s, size_t max) {
    std::string out;
    for (char c : s) {
        if (out.size() >= max) break;
        if (IsShortChar((unsigned char)c)) out += UpperChar(c);
    }
    return out;
}

// FNV-1a over the bytes of the host name, folded to 16 bits: the same
// digits for the same name on every host and in every version.
unsigned NameHash(const std::string& host) {
    uint32_t h = 2166136261u;
    for (unsigned char c : host) {
        h ^= c;
        h *= 16777619u;
    }
    return (h >> 16) ^ (h & 0xFFFF);
}

// An alias without its number: the two leading characters and the hash,
// and the extension ("LO1A2B", "DAT").
struct AliasStem {
    std::string base, ext;
    bool operator<(const AliasStem& o) const { return base != o.base ? base < o.base : ext < o.ext; }
};

AliasStem StemOf(const std::string& host) {
    size_t start = host.find_first_not_of('.');
    std::string name = start == std::string::npos ? "" : host.substr(start);
    size_t dot = name.rfind('.');
    AliasStem stem;
    stem.base = Usable(name.substr(0, dot), 2);
    if (stem.base.empty()) stem.base = "_";
    char hex[8];
    snprintf(hex, sizeof hex, "%04X", NameHash(host));
    stem.base += hex;
    stem.ext = dot == std::string::npos ? "" : Usable(name.substr(dot + 1), 3);
    return stem;
}

// "LO1A2B~1.DAT"; a number too long for the name takes the room of the
// stem's last characters.
std::string AliasOf(const AliasStem& stem, int n) {
    std::string tail = "~" + std::to_string(n);
    std::string base = stem.base;
    if (base.size() + tail.size() > 8) base.resize(8 - tail.size());
    return base + tail + (stem.ext.empty() ? "" : "." + stem.ext);
}

// What tells which of two entries came first: the birth time, where the file
// system keeps one, and the inode number.  Neither changes while the entry
// exists, so the order of two entries never turns round.
struct Birth {
    bool known = false;
    long long sec = 0;
    unsigned nsec = 0;
    unsigned long long ino = 0;
};

Birth BirthOf(int dirFd, const std::string& host) {
    Birth b;
    struct statx sx;
    if (statx(dirFd, host.c_str(), AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, STATX_BTIME | STATX_INO, &sx) != 0)
        return b;
    b.ino = sx.stx_ino;
    if (sx.stx_mask & STATX_BTIME) {
        b.known = true;
        b.sec = sx.stx_btime.tv_sec;
        b.nsec = sx.stx_btime.tv_nsec;
    }
    return b;
}

bool CameFirst(const Birth& a, const std::string& aHost, const Birth& b, const std::string& bHost) {
    if (a.known && b.known && (a.sec != b.sec || a.nsec != b.nsec))
        return a.sec != b.sec ? a.sec < b.sec : a.nsec < b.nsec;
    if (a.ino != b.ino) return a.ino < b.ino;
    return aHost < bHost;
}

// The attributes and size of an entry of the open directory `dirFd`.  An
// entry that is gone by now keeps no attributes.
void DescribeEntry(int dirFd, Entry* e) {
    const std::string& name = e->host;
    struct stat st;
    if (fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return;
    if (S_ISDIR(st.st_mode)) {
        e->attrib = FA_DIREC;
    } else if (S_ISLNK(st.st_mode)) {
        // A link is a file to a search, whatever it points to; its size is
        // that of the file behind it, when there is one.
        struct stat target;
        e->attrib = FA_ARCH;
        if (fstatat(dirFd, name.c_str(), &target, 0) == 0 && S_ISREG(target.st_mode))
            e->size = target.st_size;
        if (name[0] == '.') e->attrib |= FA_HIDDEN;
        return;
    } else if (S_ISREG(st.st_mode)) {
        e->attrib = FA_ARCH;
        e->size = st.st_size;
    } else {
        // Pipes, sockets and devices are kept out of ordinary searches.
        e->attrib = FA_SYSTEM;
    }
    if (!(st.st_mode & S_IWUSR)) e->attrib |= FA_RDONLY;
    if (name[0] == '.') e->attrib |= FA_HIDDEN;
}

// The entries of `group` share an alias stem; those that came first take
// the lower numbers.  A group of one (nearly every group) needs no look at
// the entries.
void NumberGroup(int dirFd, std::vector<Entry*>& group, const AliasStem& stem, std::set<std::string>& taken) {
    if (group.size() > 1) {
        std::vector<std::pair<Birth, Entry*>> born;
        for (Entry* e : group) born.emplace_back(BirthOf(dirFd, e->host), e);
        std::sort(born.begin(), born.end(), [](const auto& x, const auto& y) {
            return CameFirst(x.first, x.second->host, y.first, y.second->host);
        });
        for (size_t i = 0; i < born.size(); ++i) group[i] = born[i].second;
    }
    int n = 1;
    for (Entry* e : group) {
        for (; n < 1000000; ++n) {
            std::string alias = AliasOf(stem, n);
            if (taken.insert(alias).second) {
                e->dos = alias;
                ++n;
                break;
            }
        }
    }
}

// `entries` are sorted by host name.  8.3 names claim themselves first, so
// no alias can take the name of a real entry.
void AssignDosNames(int dirFd, std::vector<Entry>& entries) {
    std::set<std::string> taken;
    for (Entry& e : entries) {
        if (!IsShortName(e.host)) continue;
        std::string dos = UpperAscii(e.host);
        if (taken.insert(dos).second) e.dos = dos;
    }
    std::map<AliasStem, std::vector<Entry*>> groups;
    for (Entry& e : entries)
        if (e.dos.empty()) groups[StemOf(e.host)].push_back(&e);
    for (auto& [stem, group] : groups) NumberGroup(dirFd, group, stem, taken);
}

// One field of an FCB-style pattern: '*' fills the rest with '?', the
// field is padded with blanks.
std::string PatternField(const std::string& pat, size_t width) {
    std::string out;
    for (char c : pat) {
        if (out.size() >= width) break;
        if (c == '*') {
            out.append(width - out.size(), '?');
            break;
        }
        out += UpperChar(c);
    }
    out.resize(width, ' ');
    return out;
}

std::string NameField(const std::string& s, size_t width) {
    std::string out = UpperAscii(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

bool FieldMatches(const std::string& pat, const std::string& name) {
    for (size_t i = 0; i < pat.size(); ++i)
        if (pat[i] != '?' && pat[i] != name[i]) return false;
    return true;
}

// The entries of an open directory with their DOS names, no attributes yet.
std::vector<Entry> ReadNames(DIR* dir) {
    std::vector<Entry> entries;
    while (struct dirent* de = readdir(dir)) {
        if (strcmp(de->d_name, ".") != 0 && strcmp(de->d_name, "..") != 0)
            entries.push_back(Entry{de->d_name, "", 0, 0, de->d_type});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.host < b.host; });
    AssignDosNames(dirfd(dir), entries);
    return entries;
}

}  // namespace

std::string UpperAscii(std::string s) {
    for (char& c : s) c = UpperChar(c);
    return s;
}

bool IsShortName(const std::string& n) {
    if (n.empty() || n[0] == '.') return false;
    size_t dot = n.find('.');
    if (dot != std::string::npos && n.find('.', dot + 1) != std::string::npos) return false;
    size_t baseLen = dot == std::string::npos ? n.size() : dot;
    size_t extLen = dot == std::string::npos ? 0 : n.size() - dot - 1;
    if (baseLen < 1 || baseLen > 8 || extLen > 3) return false;
    if (dot != std::string::npos && extLen == 0) return false;
    for (size_t i = 0; i < n.size(); ++i)
        if (i != dot && !IsShortChar((unsigned char)n[i])) return false;
    return true;
}

bool IsCreatableName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x20 || strchr("*?<>|\"/\\:", c)) return false;
    return true;
}

std::vector<Entry> ListNames(const std::string& hostDir) {
    DIR* dir = opendir(hostDir.c_str());
    if (!dir) return {};
    std::vector<Entry> entries = ReadNames(dir);
    closedir(dir);
    return entries;
}

std::vector<Entry> ListNamesAt(int dirFd) {
    // "." of an open directory is that directory, whatever its name is now.
    int fd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {};
    DIR* dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return {};
    }
    std::vector<Entry> entries = ReadNames(dir);
    closedir(dir);
    return entries;
}

std::vector<Entry> ListDir(const std::string& hostDir, bool withDots, const std::string& wildcard) {
    std::vector<Entry> entries;
    DIR* dir = opendir(hostDir.c_str());
    if (!dir) return entries;
    if (withDots) {
        for (const char* dot : {".", ".."})
            if (MatchWildcard(wildcard, dot)) entries.push_back(Entry{dot, dot, FA_DIREC, 0});
    }
    // Aliases come from all the names; only the entries that match need a look.
    for (Entry& e : ReadNames(dir)) {
        if (!MatchWildcard(wildcard, e.dos)) continue;
        DescribeEntry(dirfd(dir), &e);
        entries.push_back(std::move(e));
    }
    closedir(dir);
    return entries;
}

const Entry* FindEntry(const std::vector<Entry>& entries, const std::string& name) {
    for (const Entry& e : entries)
        if (e.host == name && e.host != "." && e.host != "..") return &e;
    std::string upper = UpperAscii(name);
    for (const Entry& e : entries)
        if (e.dos == upper && e.host != "." && e.host != "..") return &e;
    for (const Entry& e : entries)
        if (strcasecmp(e.host.c_str(), name.c_str()) == 0 && e.host != "." && e.host != "..")
            return &e;
    return nullptr;
}

// The three looks of the search above, each a look-up: the exact host
// name, the DOS name, the host name in another case.
const Entry* FindEntry(const IndexedNames& names, const std::string& name) {
    for (const auto* index : {&names.byHost, &names.byDos, &names.byFolded}) {
        auto it = index->find(index == &names.byHost ? name : UpperAscii(name));
        if (it != index->end()) return &names.entries[it->second];
    }
    return nullptr;
}

bool MatchWildcard(const std::string& pattern, const std::string& dosName) {
    size_t pdot = pattern.find('.');
    std::string pbase = pattern.substr(0, pdot);
    // Without a dot, "*" and "NAME*" also take any extension; "NAME" and "?"
    // only names without one.
    std::string pext = pdot != std::string::npos ? pattern.substr(pdot + 1)
                       : (!pbase.empty() && pbase.back() == '*') ? "*" : "";
    std::string base = dosName, ext;
    size_t ndot = dosName.find('.');
    if (dosName != "." && dosName != ".." && ndot != std::string::npos) {
        base = dosName.substr(0, ndot);
        ext = dosName.substr(ndot + 1);
    }
    return FieldMatches(PatternField(pbase, 8), NameField(base, 8)) &&
           FieldMatches(PatternField(pext, 3), NameField(ext, 3));
}

}  // namespace dospath
