// The drive table, the current drive and one current directory per drive.
//
// A current directory is kept as the host names of its components below the
// drive root, not as DOS text: an alias may change when names are added to a
// directory, the host name does not.  ".." pops a component, so it can never
// climb above the root, even when the directory was reached through a link.
//
// The host working directory follows the current drive and its directory, so
// that relative host operations and child processes see the same place.
#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/dospath_internal.h"

namespace fs = std::filesystem;

namespace {

struct DriveState {
    std::string root;                  // host directory, "" when unmapped
    std::vector<std::string> cur;      // current directory below the root
};

DriveState Drives[26];
int Current = -1;
bool Loaded = false;
bool StartCwdKnown = false;
std::string StartCwd;

std::string HostCwd() {
    char buf[PATH_MAX];
    if (!getcwd(buf, sizeof buf)) return "";
    return buf;
}

std::string Canonical(const std::string& path) {
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf)) return "";
    return buf;
}

std::string StripTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string DefaultDriveC() {
    std::string base;
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    if (xdg && xdg[0] == '/') base = xdg;
    else if (home && home[0] == '/') base = std::string(home) + "/.local/share";
    else return "";
    std::string dir = base + "/harbourne/C";
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

bool IsHostDir(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::vector<std::string> Problems;           // what was wrong with HARBOURNE_DRIVES

void Complain(const std::string& item, const std::string& what) {
    Problems.push_back("HARBOURNE_DRIVES: \"" + item + "\" " + what);
}

// One entry of the table, "D=/media/cdrom".  A wrong entry maps nothing and
// is reported; a relative directory is refused rather than taken from
// wherever the program happens to start, so that nothing is ever created
// there.  A directory that is not there yet maps a drive with no disk.
void ParseDriveEntry(const std::string& item) {
    char letter = item.size() >= 2 && item[1] == '=' ? item[0] : 0;
    if (letter >= 'a' && letter <= 'z') letter -= 'a' - 'A';
    if (letter < 'A' || letter > 'Z' || item.size() < 3) {
        Complain(item, "is no drive entry (LETTER=/host/directory); left out");
        return;
    }
    std::string dir = item.substr(2);
    if (dir[0] != '/') {
        Complain(item, "names a relative directory; give a full one (" + std::string(1, letter) +
                       "=/home/you/dos); drive " + letter + ": left out");
        return;
    }
    DriveState& d = Drives[letter - 'A'];
    if (!d.root.empty()) {
        Complain(item, std::string("maps drive ") + letter + ": a second time; the first entry stays");
        return;
    }
    d.root = StripTrailingSlashes(fs::path(dir).lexically_normal().string());
    if (!IsHostDir(d.root))
        Complain(item, std::string("names no directory; drive ") + letter + ": has no disk");
}

// "C=/home/ann/dos/c;D=/media/cdrom"; empty entries (";;", a ";" at the end)
// are nothing to complain about.
void ParseDriveList(const char* table) {
    std::string s(table);
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t end = s.find(';', pos);
        if (end == std::string::npos) end = s.size();
        std::string item = s.substr(pos, end - pos);
        pos = end + 1;
        if (!item.empty()) ParseDriveEntry(item);
    }
}

std::vector<std::string> SplitHost(const std::string& rel) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < rel.size()) {
        size_t end = rel.find('/', pos);
        if (end == std::string::npos) end = rel.size();
        if (end > pos) out.push_back(rel.substr(pos, end - pos));
        pos = end + 1;
    }
    return out;
}

// The drive whose host directory holds the host working directory, with its
// current directory following from it; the longest root wins when drives nest.
bool TakeCurrentFromHostCwd() {
    std::string cwd = HostCwd();
    if (cwd.empty()) return false;
    int best = -1;
    size_t bestLen = 0;
    std::string bestRel;
    for (int d = 0; d < 26; ++d) {
        if (Drives[d].root.empty()) continue;
        std::string root = Canonical(Drives[d].root);
        if (root.empty()) continue;
        bool inside = cwd == root ||
            (cwd.compare(0, root.size(), root) == 0 &&
             (root == "/" || cwd[root.size()] == '/'));
        if (!inside || (best >= 0 && root.size() <= bestLen)) continue;
        best = d;
        bestLen = root.size();
        bestRel = cwd.substr(root.size());
    }
    if (best < 0) return false;
    Current = best;
    Drives[best].cur = SplitHost(bestRel);
    return true;
}

bool Mapped(int d) { return d >= 0 && d < 26 && !Drives[d].root.empty(); }

// Whether `inner` is `outer` or lies below it (component lists of one drive).
bool IsWithin(const std::vector<std::string>& inner, const std::vector<std::string>& outer) {
    if (inner.size() < outer.size()) return false;
    for (size_t i = 0; i < outer.size(); ++i)
        if (inner[i] != outer[i]) return false;
    return true;
}

}  // namespace

namespace dospath {

void EnsureLoaded() {
    if (!Loaded) LoadDriveTable();
}

const std::vector<std::string>& CurDir(int drive) {
    EnsureLoaded();
    static const std::vector<std::string> none;
    return Mapped(drive) ? Drives[drive].cur : none;
}

std::string InitialHostCwd() {
    EnsureLoaded();
    return StartCwd;
}

}  // namespace dospath

void LoadDriveTable(const char* table) {
    if (!StartCwdKnown) {
        StartCwd = HostCwd();
        StartCwdKnown = true;
    }
    for (auto& d : Drives) d = DriveState{};
    Problems.clear();
    dospath::ForgetListings();
    Current = -1;
    Loaded = true;
    if (!table) table = getenv("HARBOURNE_DRIVES");
    if (table && *table) ParseDriveList(table);
    else Drives['C' - 'A'].root = DefaultDriveC();
    if (TakeCurrentFromHostCwd()) return;
    for (int d = 0; d < 26; ++d) {
        if (!Mapped(d)) continue;
        Current = d;
        if (chdir(Drives[d].root.c_str()) != 0) {
            // The directory is missing: the drive stays current, without a disk.
        }
        return;
    }
}

const std::vector<std::string>& DriveTableProblems() {
    dospath::EnsureLoaded();
    return Problems;
}

bool DriveMapped(int drive) {
    dospath::EnsureLoaded();
    return Mapped(drive);
}

std::string DriveHostRoot(int drive) {
    dospath::EnsureLoaded();
    return Mapped(drive) ? Drives[drive].root : "";
}

int NumLogicalDrives() {
    dospath::EnsureLoaded();
    for (int d = 25; d >= 0; --d)
        if (Mapped(d)) return d + 1;
    return 0;
}

int GetDisk() {
    dospath::EnsureLoaded();
    return Current < 0 ? 0 : Current;
}

void SetDisk(int drive) {
    dospath::EnsureLoaded();
    if (!Mapped(drive)) return;
    Current = drive;
    if (chdir(dospath::HostJoin(drive, Drives[drive].cur).c_str()) == 0) return;
    // Its directory went away under us: back to the root, as DOS would find it.
    Drives[drive].cur.clear();
    if (chdir(Drives[drive].root.c_str()) != 0) {
        // No disk in the drive: DOS keeps it current all the same.
    }
}

int GetCurDir(int drive, char* buf, int size) {
    dospath::EnsureLoaded();
    int d = drive == 0 ? GetDisk() : drive - 1;
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    if (!Mapped(d)) return -1;
    std::string full = dospath::DosJoin(d, dospath::DosNamesOf(d, Drives[d].cur));
    size_t n = full.size() < size_t(size) ? full.size() : size_t(size) - 1;
    memcpy(buf, full.data(), n);
    buf[n] = '\0';
    return n == full.size() ? 0 : -1;
}

std::string CurDirHostPath(int drive) {
    dospath::EnsureLoaded();
    int d = drive == 0 ? GetDisk() : drive - 1;
    return Mapped(d) ? dospath::HostJoin(d, Drives[d].cur) : "";
}

int ChDir(const char* path) {
    dospath::Resolved r;
    if (!path || !*path || !dospath::Resolve(path, &r) || !r.lastExists) return -1;
    std::string host = dospath::HostJoin(r.drive, r.host);
    if (!IsHostDir(host) || access(host.c_str(), X_OK) != 0) return -1;
    if (r.drive == Current && chdir(host.c_str()) != 0) return -1;
    Drives[r.drive].cur = r.host;
    return 0;
}

int MkDir(const char* path) {
    dospath::Resolved parent;
    std::string name;
    if (!path || !dospath::ResolveParent(path, &parent, &name)) return -1;
    if (!dospath::IsCreatableName(name)) return -1;
    std::string dir = dospath::HostJoin(parent.drive, parent.host);
    if (dospath::FindEntry(dospath::ListNames(dir), name)) return -1;
    dospath::ForgetListings();
    return mkdir((dir + "/" + name).c_str(), 0777) == 0 ? 0 : -1;
}

int RmDir(const char* path) {
    dospath::Resolved r;
    if (!path || !dospath::Resolve(path, &r) || !r.lastExists || r.host.empty()) return -1;
    // DOS refuses to remove the directory a drive stands in.
    if (IsWithin(Drives[r.drive].cur, r.host)) return -1;
    std::string host = dospath::HostJoin(r.drive, r.host);
    struct stat st;
    if (lstat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return -1;
    dospath::ForgetListings();
    return rmdir(host.c_str()) == 0 ? 0 : -1;
}
