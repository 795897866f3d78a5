// DOS text files over host files.
//
// Text mode as DOS C libraries have it: each "\n" written becomes CR LF;
// reading drops the CR of a CR LF pair and stops at Ctrl-Z.  A file opened
// for writing is replaced whole: the text goes to a temporary file in the
// same directory, renamed over the old one when the file is closed, so a
// reader sees the old file or the new one, never a part.
#pragma once

#include <cstddef>
#include <functional>

struct DosFile;

// mode: "r"/"rt"/"rb" read; "w"/"wt"/"wt+"/"wb" create or replace;
// "a"/"at" append.  nullptr when the file cannot be opened, with errno
// saying why: ENOENT (no such file, or a directory on the way is missing),
// EACCES (read-only), EISDIR (a directory or device), EINVAL (a name DOS
// cannot create).
DosFile* FOpen(const char* dosPath, const char* mode);
// As FOpen(dosPath, "wt"), but a read-only file is replaced too, by a new
// file of the default mode: for the system's own files, which must be
// rewritten whatever was done to them.
DosFile* FOpenReplacing(const char* dosPath);
// 0, or -1 when the replace failed, with errno saying why (ENOSPC on a
// full disk); the old file is then as it was.
int FClose(DosFile* f);
// Closes a file open for writing without replacing anything: the old file
// stays as it was and the temporary goes.  For a file open for reading it
// is FClose.
void FAbandon(DosFile* f);

// New files written as one group into one directory, as an import writes
// thousands of them.  Each is written whole to a temporary, as FOpen's
// files are; when the group ends, the temporaries are flushed to the disk
// together, once, and only then take their names, in the order they were
// written.  No file that is there is ever replaced.  One group at a time.
//
// BeginNewFiles: 0, or -1 with errno (ENOENT: no such directory).  The
// directory's names are read here, once.
int BeginNewFiles(const char* dosDir);
// As FOpen(dosPath, "wt") for a file of the group's directory that is not
// there: nullptr with EEXIST when the directory holds the name (as its DOS
// name or in another case) or the group has taken it, EINVAL outside the
// group's directory.  FClose writes it whole but leaves it unnamed.
DosFile* FOpenNew(const char* dosPath);
// The group's files flushed and named.  0, or the errno of the failure,
// with the file it stopped at in failedName: the files before it have
// their names, it and the ones after it are gone.  *named: how many files
// have their names.
int EndNewFiles(int* named, char* failedName, int size);
// For tests: called as a group's files are about to be flushed and named,
// their temporaries written; an empty function for none.
void SetNewFilesNamingHook(std::function<void()> hook);

// Bytes as they are, in either mode: no line ends added or dropped, a
// Ctrl-Z read like any other byte.  FRead gives 0 at the end of the file.
// FWrite gives `n`, or 0 once a write has failed (FClose then says why).
size_t FRead(void* buf, size_t n, DosFile* f);
size_t FWrite(const void* buf, size_t n, DosFile* f);
// As fgets: at most n-1 characters, stops after a line feed (kept), NUL
// terminated.  nullptr at end of file with nothing read.
char* FGets(char* buf, int n, DosFile* f);
// FGets that says how many characters it read (the line feed counted); -1
// where FGets gives nullptr.
int FGetLine(char* buf, int n, DosFile* f);
int FGetC(DosFile* f);                           // -1 at end of file
int FPuts(const char* s, DosFile* f);
int FPrintf(DosFile* f, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

// Open read-only and close again: 1 when the file can be opened for
// reading (a directory cannot), else 0.  The system's existence test.
int FileCanOpen(const char* dosPath);
// 1 when the path names a directory entry of any kind: a file, whether
// readable or not, a directory, a pipe, a link (even one that leads
// nowhere); else 0.  Tells a file that is missing from one that is there
// but cannot be read.
int FileExists(const char* dosPath);
// 1 when the file is a program of the host: a regular file, reached
// through any links, that this process may execute.  The command
// interpreter runs such a file when it finds it under a name without an
// extension.  A directory, a dangling link or a file without execute
// permission gives 0.
int FileIsHostProgram(const char* dosPath);
int ClearReadOnly(const char* dosPath);          // 0 or -1
int SetReadOnly(const char* dosPath);            // 0 or -1 (tests)
int RemoveFile(const char* dosPath);             // 0 or -1; never a directory
int RenameFile(const char* from, const char* to);// 0 or -1
// Cut a text file just before its first line for which `stop` is true (the
// line as text, without its line end).  The bytes before it stay as they
// are and no new space is needed, so this works on a full disk too.
// 0 when the file is as wanted (also when no line stops it), -1 when it is
// missing, read-only or cannot be cut.
int TruncateBeforeLine(const char* dosPath, bool (*stop)(const char* line));

// What tells one version of a file from the next.  A file replaced whole is
// a new file (a new inode), so comparing stamps shows that another process
// has replaced it, even within one tick of the file system's clock.
struct DosFileStamp {
    bool exists;
    unsigned long long device, inode, size;
    long long modifiedNs, changedNs;
};
// The stamp of the file as it is now on disk; exists is false when it is
// missing or cannot be looked at.
DosFileStamp StampOfFile(const char* dosPath);
// The stamp of the file a DosFile open for reading reads, whatever has
// been renamed over its name since it was opened.
DosFileStamp StampOfOpenFile(DosFile* f);
bool SameStamp(const DosFileStamp& a, const DosFileStamp& b);

// Split a DOS path into drive ("C:"), directory ("\MENU\", keeping its
// trailing backslash), name and extension (".EXE").  Each out buffer may be
// nullptr; sizes are those of the DOS library: drive 3, dir 66, name 9,
// ext 5 (longer parts are cut).  Returns the flags of what was present.
enum { FN_DRIVE = 1, FN_DIRECTORY = 2, FN_FILENAME = 4, FN_EXTENSION = 8, FN_WILDCARDS = 16 };
enum { FN_MAXDRIVE = 3, FN_MAXDIR = 66, FN_MAXFILE = 9, FN_MAXEXT = 5 };
int FnSplit(const char* path, char* drive, char* dir, char* name, char* ext);
