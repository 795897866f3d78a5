// Inside the platform layer: the pieces the drive, path, search and file
// code share.  Programs never include this.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dospath {

// One entry of a host directory as DOS sees it.
struct Entry {
    std::string host;       // the host name, as it is on disk
    std::string dos;        // its 8.3 name or alias, upper case
    unsigned char attrib;   // FA_* bits
    long long size;
    unsigned char type = 0; // its kind as the listing gave it (DT_DIR, DT_REG, DT_LNK; 0: unknown)
};

// The entries of a host directory with their 8.3 names, sorted by host
// name.  Names and aliases only: `attrib` and `size` are left 0.
std::vector<Entry> ListNames(const std::string& hostDir);
// The same for a directory already open (tree deletion): read through a
// handle of its own, so that the caller's handle keeps its place.
std::vector<Entry> ListNamesAt(int dirFd);
// A listing with the places of its entries by host name, by DOS name and
// by host name in upper case (the first in host name order), so that a
// directory of thousands of entries is looked into at once, however often.
struct IndexedNames {
    std::vector<Entry> entries;
    std::unordered_map<std::string, size_t> byHost, byDos, byFolded;
};
// ListNames of a directory, kept from an earlier call while the directory
// shows no sign of change (listcache.cpp).
std::shared_ptr<const IndexedNames> CachedNames(const std::string& hostDir);
// The listing kept of a directory that shows no sign of change, or nullptr:
// the directory is not read.
std::shared_ptr<const IndexedNames> KeptNames(const std::string& hostDir);
// Drop every kept listing: the layer itself has changed a directory.
void ForgetListings();
// The entries whose DOS name matches `wildcard`, with their attributes and
// sizes.  With `withDots` the "." and ".." entries of a subdirectory come
// first, when they match.
std::vector<Entry> ListDir(const std::string& hostDir, bool withDots, const std::string& wildcard);

// The entry a DOS name stands for: the exact host name first, then the
// 8.3 name or alias, then the host name in another case.  nullptr if none.
const Entry* FindEntry(const std::vector<Entry>& entries, const std::string& name);
// The same entry, from the listing's places.
const Entry* FindEntry(const IndexedNames& names, const std::string& name);

bool IsShortName(const std::string& hostName);   // a valid 8.3 name, in any case
// A name a new file or directory may get: no wildcard, separator or device
// punctuation, no control character, not "." or "..".
bool IsCreatableName(const std::string& name);
std::string UpperAscii(std::string s);
// DOS wildcard match of an 8.3 name ("*.BAT", "?") as the DOS search does it.
bool MatchWildcard(const std::string& pattern, const std::string& dosName);

// A DOS path taken apart: the drive and the host names of the directories
// from its root down.
struct Resolved {
    int drive = -1;
    std::vector<std::string> host;   // host names from the root down
    std::vector<std::string> dos;    // their DOS names
    bool lastExists = false;         // the last component names an existing entry
};
// Resolve `dosPath` as ResolveDosPath does.
bool Resolve(const char* dosPath, Resolved* out);
// The same, for a caller that means to open an existing file: when the last
// name is an upper-case 8.3 name, `probe` is first tried on its host path
// as spelt.  If it succeeds, that entry is the one the lookup would find
// (the exact name wins), so the lookup is done without further calls.
bool Resolve(const char* dosPath, Resolved* out, const std::function<bool(const std::string&)>& probe);
// Resolve all but the last component, which must be a plain name (a
// wildcard pattern, or a name to create): it is returned in `last`, upper
// case.  Fails when the path ends in a separator, "." or "..".
bool ResolveParent(const char* dosPath, Resolved* dirOut, std::string* last);

std::string HostJoin(int drive, const std::vector<std::string>& comps);
std::string DosJoin(int drive, const std::vector<std::string>& dosComps);
// DOS names of host components below a drive root (components that are gone
// keep their host spelling, upper case).
std::vector<std::string> DosNamesOf(int drive, const std::vector<std::string>& comps);

// Drive table state (drives.cpp).
void EnsureLoaded();
const std::vector<std::string>& CurDir(int drive);   // host names below the root
std::string InitialHostCwd();                       // the host cwd at first load

}  // namespace dospath
