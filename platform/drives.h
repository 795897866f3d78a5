// DOS drives and directories over host directories.
//
// HARBOURNE_DRIVES ("C=/home/ann/dos/c;D=/media/cdrom") maps drive letters to
// host directories; unset, drive C: is ${XDG_DATA_HOME:-$HOME/.local/share}/harbourne/C,
// created on first use.  Drives are numbered A = 0.  An unmapped letter is a
// drive with no disk: every operation on it fails cleanly.
#pragma once

#include <string>
#include <vector>

enum { DOS_PATH_MAX = 82 };   // the system's line buffers: 81 characters and NUL

// Attribute bits of a directory entry, as DOS has them.
enum {
    FA_RDONLY = 0x01, FA_HIDDEN = 0x02, FA_SYSTEM = 0x04, FA_LABEL = 0x08,
    FA_DIREC = 0x10, FA_ARCH = 0x20,
};

// (Re)load the drive table from HARBOURNE_DRIVES, or from `table` when given
// (tests).  Sets the current drive and directories from the host working
// directory, as at program start.  Called implicitly on first use.
void LoadDriveTable(const char* table = nullptr);
// What was wrong with the table's entries, one line each naming the entry
// (a malformed entry, a relative directory, a letter given twice, a
// directory that is not there).  Programs that talk to the user at start
// show them.
const std::vector<std::string>& DriveTableProblems();

bool DriveMapped(int drive);                // drive 0 = A
std::string DriveHostRoot(int drive);       // "" when unmapped
int NumLogicalDrives();                     // 1 + index of the highest mapped letter
// The drive's volume serial number as DOS shows it ("1A2B-3C4D"), made
// from its host directory's path: VOL and DIR show the same one.  "" for
// an unmapped drive.
std::string VolumeSerialNumber(int drive);  // drive 0 = A

int GetDisk();                              // current drive, A = 0
void SetDisk(int drive);                    // ignored for an unmapped drive
// Current directory of `drive` (0 = current, 1 = A, 2 = B, ...) in full form,
// "C:\GAMES\UW2" or "C:\" at the root, upper case.  Copies at most size-1
// characters.  Returns 0, or -1 for an unmapped drive or a buffer too small.
int GetCurDir(int drive, char* buf, int size);
// The host directory of a drive's current directory (0 = current, 1 = A,
// ...), "" for an unmapped drive.  Unlike the DOS form it has no length
// limit: it is where a host program started from there must run.
std::string CurDirHostPath(int drive);
// Change directory: "D:\GAMES", "..", "\", "GAMES\UW2" (a drive letter in the
// path changes that drive's directory, not the current drive).  0 or -1.
int ChDir(const char* path);
int MkDir(const char* path);
int RmDir(const char* path);                // empty directories only

// Directory search.  The pattern may name a drive and directory; its last
// component is a DOS wildcard ("*.BAT", "?"), matched against 8.3 names.
// Entries match when they have no attribute beyond FA_RDONLY|FA_ARCH that is
// not in `attrib` (DOS's rule: hidden, system, directory entries only on
// request).  Names are 8.3, upper case; host names that are no 8.3 name are
// shown under an alias made from the name itself (LO1A2B~1.DAT, see
// dosnames.cpp), which other entries coming and going leave alone.
// Symbolic links are files.
struct FindData {
    char name[13];
    unsigned char attrib;
    long long size;
    int handle;                             // internal
};
int FindFirst(const char* pattern, FindData* fd, int attrib);   // 0 found, -1 none
int FindNext(FindData* fd);                                      // 0 found, -1 none
void FindClose(FindData* fd);               // optional: frees the search early
// The host name of the entry the search gave last, as HostNameOf gives it:
// 0, or -1 when the search is over (FindNext gave -1).
int FindHostName(const FindData* fd, char* buf, int size);

// Free space: clusters * sectors per cluster * bytes per sector as DOS gives
// them (clamped to fit), and the whole figure in bytes without overflow.
struct DiskFree { unsigned long availClusters, bytesPerSector, sectorsPerCluster; };
int GetDiskFree(int drive /* 0 = current, 1 = A */, DiskFree* out);   // 0 or -1
unsigned long long DiskFreeBytes(int drive /* A = 0 */);              // 0 when unmapped

// Resolve a DOS path (relative to the current drive and directory) to its
// host path.  Components are matched case-insensitively (exact case wins)
// and through 8.3 aliases; ".." never climbs above the drive root; the last
// component need not exist (it keeps the DOS spelling, upper case).  Returns
// false for an unmapped drive, a missing directory on the way, or a path of
// DOS_PATH_MAX characters or more.  A path that ends in a separator
// ("C:\GAMES\") names a directory, which must exist.  `dosFull`, when
// given, receives the full DOS form "C:\DIR\NAME".  `hostPath` may be
// nullptr too: with both left out only the answer is returned, which for a
// path ending in a separator makes the call a directory test (the presence
// search uses it so).
bool ResolveDosPath(const char* dosPath, std::string* hostPath, std::string* dosFull = nullptr);
// The name on the host of the entry a DOS path names, its last component
// as it stands there ("Space Trader" for D:\GAMES\SP1A2B~1, and for
// D:\GAMES\SP1A2B~1\), cut to size - 1 bytes.  0, or -1 when the path
// names no entry or is a drive's root.
int HostNameOf(const char* dosPath, char* buf, int size);
// The DOS path of a host path, when a mapped drive contains it.
bool HostToDosPath(const std::string& hostPath, std::string* dosPath);
