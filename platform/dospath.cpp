// DOS paths to host paths and back.
//
// A DOS path is walked component by component through the host directory
// listings, so every host name used comes from a listing (or, for a last
// component that does not exist yet, from a name that holds no separator and
// is no "." or "..").  ".." pops a component and stops at the root; the only
// way out of a drive's host directory is a link that someone put there.
#include <dirent.h>
#include <sys/stat.h>

#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/dospath_internal.h"
#include "platform/drives.h"

namespace fs = std::filesystem;

namespace dospath {
namespace {

bool IsSep(char c) { return c == '\\' || c == '/'; }

bool IsHostDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> SplitDos(const char* p) {
    std::vector<std::string> out;
    std::string cur;
    for (; *p; ++p) {
        if (IsSep(*p)) {
            if (!cur.empty()) out.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// An upper-case 8.3 name that exists as it is spelt is its own entry and
// its own DOS name (it sorts before every other spelling of it), so the
// common case needs no directory listing.
bool IsOwnDosName(const std::string& name) {
    return IsShortName(name) && UpperAscii(name) == name;
}

// `isDir` tells whether the entry is a directory to a path (a link to one
// counts): an lstat that finds a plain directory needs no second look.
bool QuickEntry(const std::string& dir, const std::string& name, Entry* e, bool* isDir) {
    struct stat st;
    if (!IsOwnDosName(name)) return false;
    std::string path = dir + "/" + name;
    if (lstat(path.c_str(), &st) != 0) return false;
    *e = Entry{name, name, 0, 0};
    *isDir = S_ISDIR(st.st_mode) || (S_ISLNK(st.st_mode) && IsHostDir(path));
    return true;
}

// Whether a listed entry is a directory to a path: its kind as listed,
// unless it is a link (to a directory, it counts as one) or the file
// system did not say.
bool ListedAsDirectory(const Entry& e, const std::string& path) {
    switch (e.type) {
    case DT_DIR: return true;
    case DT_REG: case DT_FIFO: case DT_CHR: case DT_BLK: case DT_SOCK: return false;
    default: return IsHostDir(path);
    }
}

// Drive and starting directory of a DOS path; `rest` points past the drive.
bool Start(const char* dosPath, Resolved* out, const char** rest) {
    if (!dosPath || strlen(dosPath) >= DOS_PATH_MAX) return false;
    EnsureLoaded();
    const char* p = dosPath;
    int drive = GetDisk();
    if (isalpha((unsigned char)p[0]) && p[1] == ':') {
        drive = toupper((unsigned char)p[0]) - 'A';
        p += 2;
    }
    if (!DriveMapped(drive)) return false;
    out->drive = drive;
    out->host.clear();
    out->dos.clear();
    if (!IsSep(*p)) {
        out->host = CurDir(drive);
        out->dos = DosNamesOf(drive, out->host);
    }
    *rest = p;
    return true;
}

// Walk `tokens` from the directory in `r`.  Every token must name an
// existing directory, except a last one when `lastMayBeMissing`.
//
// `knownDir` says the host path walked so far was just seen to be a
// directory; so is every prefix of it, which ".." leaves behind.
bool Walk(Resolved* r, const std::vector<std::string>& tokens, bool lastMayBeMissing,
          const std::function<bool(const std::string&)>* probe = nullptr) {
    r->lastExists = true;
    bool knownDir = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        bool last = i + 1 == tokens.size();
        if (t == ".") continue;
        if (t == "..") {
            if (!r->host.empty()) {
                r->host.pop_back();
                r->dos.pop_back();
            }
            continue;
        }
        std::string dir = HostJoin(r->drive, r->host);
        if (last && lastMayBeMissing && probe && IsOwnDosName(t) && (*probe)(dir + "/" + t)) {
            r->host.push_back(t);
            r->dos.push_back(t);
            return true;
        }
        // A listing kept of the directory answers at once; without one an
        // upper-case 8.3 name is first looked for as it is spelt.
        Entry quick;
        bool quickIsDir = false;
        std::shared_ptr<const IndexedNames> entries = KeptNames(dir);
        const Entry* e = nullptr;
        if (entries)
            e = FindEntry(*entries, t);
        else if (QuickEntry(dir, t, &quick, &quickIsDir))
            e = &quick;
        else
            e = FindEntry(*(entries = CachedNames(dir)), t);
        if (e) {
            r->host.push_back(e->host);
            r->dos.push_back(e->dos);
            if (last && lastMayBeMissing) return true;
            if (e == &quick ? !quickIsDir : !ListedAsDirectory(*e, HostJoin(r->drive, r->host))) return false;
            knownDir = true;
        } else {
            if (!last || !lastMayBeMissing) return false;
            r->host.push_back(UpperAscii(t));
            r->dos.push_back(UpperAscii(t));
            r->lastExists = false;
            return true;
        }
    }
    // The path ends in a directory: the drive root, "..", "." or a separator.
    r->lastExists = knownDir || IsHostDir(HostJoin(r->drive, r->host));
    return true;
}

}  // namespace

std::string HostJoin(int drive, const std::vector<std::string>& comps) {
    std::string path = DriveHostRoot(drive);
    if (path == "/" && !comps.empty()) path.clear();
    for (const std::string& c : comps) path += "/" + c;
    return path;
}

std::string DosJoin(int drive, const std::vector<std::string>& dosComps) {
    std::string path(1, char('A' + drive));
    path += ":";
    if (dosComps.empty()) return path + "\\";
    for (const std::string& c : dosComps) path += "\\" + c;
    return path;
}

std::vector<std::string> DosNamesOf(int drive, const std::vector<std::string>& comps) {
    std::vector<std::string> out;
    std::vector<std::string> walked;
    for (const std::string& c : comps) {
        std::string dos = UpperAscii(c);
        if (!IsOwnDosName(c)) {
            std::shared_ptr<const IndexedNames> names = CachedNames(HostJoin(drive, walked));
            auto it = names->byHost.find(c);
            if (it != names->byHost.end()) dos = names->entries[it->second].dos;
        }
        out.push_back(dos);
        walked.push_back(c);
    }
    return out;
}

namespace {

// When every name of a path is an upper-case 8.3 name, each is its own
// entry if it exists as spelt; so when the probe succeeds on the whole host
// path at once, every directory on the way is there and the walk would end
// on that same file.
bool ProbeWhole(Resolved* r, const std::vector<std::string>& tokens,
                const std::function<bool(const std::string&)>& probe) {
    std::vector<std::string> host = r->host;
    host.insert(host.end(), tokens.begin(), tokens.end());
    if (!probe(HostJoin(r->drive, host))) return false;
    r->host = host;
    r->dos.insert(r->dos.end(), tokens.begin(), tokens.end());
    r->lastExists = true;
    return true;
}

bool AllOwnDosNames(const std::vector<std::string>& tokens) {
    for (const std::string& t : tokens)
        if (!IsOwnDosName(t)) return false;
    return true;
}

bool ResolveWith(const char* dosPath, Resolved* out, const std::function<bool(const std::string&)>* probe) {
    const char* rest;
    if (!Start(dosPath, out, &rest)) return false;
    std::vector<std::string> tokens = SplitDos(rest);
    size_t len = strlen(rest);
    bool endsInSep = len > 0 && IsSep(rest[len - 1]);
    if (probe && !endsInSep && !tokens.empty() && AllOwnDosNames(tokens)) {
        if (ProbeWhole(out, tokens, *probe)) return true;
        probe = nullptr;   // the same open would only fail again at the end of the walk
    }
    // "C:\GAMES\" names a directory: it has to be there.
    return Walk(out, tokens, !endsInSep, probe) && (!endsInSep || out->lastExists);
}

}  // namespace

bool Resolve(const char* dosPath, Resolved* out) { return ResolveWith(dosPath, out, nullptr); }

bool Resolve(const char* dosPath, Resolved* out, const std::function<bool(const std::string&)>& probe) {
    return ResolveWith(dosPath, out, &probe);
}

bool ResolveParent(const char* dosPath, Resolved* dirOut, std::string* last) {
    const char* rest;
    if (!Start(dosPath, dirOut, &rest)) return false;
    size_t len = strlen(rest);
    if (len == 0 || IsSep(rest[len - 1])) return false;
    std::vector<std::string> tokens = SplitDos(rest);
    std::string name = tokens.back();
    if (name == "." || name == "..") return false;
    tokens.pop_back();
    if (!Walk(dirOut, tokens, false) || !dirOut->lastExists) return false;
    *last = UpperAscii(name);
    return true;
}

}  // namespace dospath

bool ResolveDosPath(const char* dosPath, std::string* hostPath, std::string* dosFull) {
    dospath::Resolved r;
    if (!dospath::Resolve(dosPath, &r)) return false;
    if (hostPath) *hostPath = dospath::HostJoin(r.drive, r.host);
    if (dosFull) *dosFull = dospath::DosJoin(r.drive, r.dos);
    return true;
}

int HostNameOf(const char* dosPath, char* buf, int size) {
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    if (!dosPath || !*dosPath) return -1;
    // A path that ends in a separator resolves only when its directory is
    // there; any other must name an entry that is there.
    char last = dosPath[strlen(dosPath) - 1];
    bool directory = last == '\\' || last == '/';
    dospath::Resolved r;
    if (!dospath::Resolve(dosPath, &r) || r.host.empty() || (!directory && !r.lastExists)) return -1;
    const std::string& name = r.host.back();
    size_t n = name.size() < size_t(size - 1) ? name.size() : size_t(size - 1);
    memcpy(buf, name.data(), n);
    buf[n] = '\0';
    return 0;
}

namespace {

// The components of `path` below `root`, when it lies inside it.
bool Below(const fs::path& path, const fs::path& root, std::vector<std::string>* rel) {
    auto p = path.begin(), r = root.begin();
    for (; r != root.end(); ++r, ++p) {
        if (r->empty()) continue;   // the empty name after a trailing slash
        if (p == path.end() || *p != *r) return false;
    }
    rel->clear();
    for (; p != path.end(); ++p)
        if (!p->empty()) rel->push_back(p->string());
    return true;
}

}  // namespace

bool HostToDosPath(const std::string& hostPath, std::string* dosPath) {
    dospath::EnsureLoaded();
    std::error_code ec;
    fs::path lexical = fs::absolute(hostPath, ec).lexically_normal();
    if (ec) return false;
    fs::path canonical = fs::weakly_canonical(lexical, ec);
    if (ec) canonical = lexical;
    int best = -1;
    size_t bestLen = 0;
    std::vector<std::string> bestRel;
    for (int d = 0; d < 26; ++d) {
        if (!DriveMapped(d)) continue;
        fs::path root = fs::path(DriveHostRoot(d)).lexically_normal();
        fs::path realRoot = fs::weakly_canonical(root, ec);
        if (ec) realRoot = root;
        std::vector<std::string> rel;
        // The path as written first: a link inside the drive to a program
        // elsewhere still names the drive's entry.
        size_t len = root.string().size();
        if (!Below(lexical, root, &rel)) {
            if (!Below(canonical, realRoot, &rel)) continue;
            len = realRoot.string().size();
        }
        if (best >= 0 && len <= bestLen) continue;
        best = d;
        bestLen = len;
        bestRel = rel;
    }
    if (best < 0) return false;
    if (dosPath) *dosPath = dospath::DosJoin(best, dospath::DosNamesOf(best, bestRel));
    return true;
}
