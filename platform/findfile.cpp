// Directory search by DOS wildcard and attribute mask.
//
// FindFirst takes its matches from one listing of the directory, so that a
// caller may delete what it finds while it goes on searching.  Callers often
// stop early without closing a search, as they could under DOS; the oldest
// open searches are dropped once too many are open.
#include <cstring>
#include <map>

#include "platform/dospath_internal.h"
#include "platform/drives.h"

namespace {

struct Search {
    std::vector<dospath::Entry> matches;
    size_t next = 0;
};

enum { MAX_OPEN_SEARCHES = 256 };

std::map<int, Search> Searches;
int NextHandle = 1;

void Fill(FindData* fd, const dospath::Entry& e) {
    size_t n = e.dos.size() < sizeof fd->name ? e.dos.size() : sizeof fd->name - 1;
    memcpy(fd->name, e.dos.data(), n);
    fd->name[n] = '\0';
    fd->attrib = e.attrib;
    fd->size = e.size;
}

// DOS's rule: read-only and archive entries always match; hidden, system and
// directory entries only when asked for.
bool AttribMatches(unsigned char entry, int wanted) {
    return (entry & ~(FA_RDONLY | FA_ARCH) & ~wanted) == 0;
}

}  // namespace

int FindFirst(const char* pattern, FindData* fd, int attrib) {
    if (!fd) return -1;
    fd->handle = 0;
    dospath::Resolved dir;
    std::string wildcard;
    if (!dospath::ResolveParent(pattern, &dir, &wildcard)) return -1;
    Search s;
    for (dospath::Entry& e : dospath::ListDir(dospath::HostJoin(dir.drive, dir.host), !dir.host.empty(), wildcard))
        if (AttribMatches(e.attrib, attrib)) s.matches.push_back(std::move(e));
    if (s.matches.empty()) return -1;
    Fill(fd, s.matches[0]);
    s.next = 1;
    if (Searches.size() >= MAX_OPEN_SEARCHES) Searches.erase(Searches.begin());
    fd->handle = NextHandle++;
    if (NextHandle <= 0) NextHandle = 1;
    Searches[fd->handle] = std::move(s);
    return 0;
}

int FindNext(FindData* fd) {
    if (!fd) return -1;
    auto it = Searches.find(fd->handle);
    if (it == Searches.end()) return -1;
    Search& s = it->second;
    if (s.next >= s.matches.size()) {
        Searches.erase(it);
        return -1;
    }
    Fill(fd, s.matches[s.next++]);
    return 0;
}

int FindHostName(const FindData* fd, char* buf, int size) {
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    if (!fd) return -1;
    auto it = Searches.find(fd->handle);
    if (it == Searches.end() || it->second.next == 0) return -1;
    const std::string& name = it->second.matches[it->second.next - 1].host;
    size_t n = name.size() < size_t(size - 1) ? name.size() : size_t(size - 1);
    memcpy(buf, name.data(), n);
    buf[n] = '\0';
    return 0;
}

void FindClose(FindData* fd) {
    if (fd) Searches.erase(fd->handle);
}
