// What COPY, XCOPY and MOVE share: the files a source names, the name a
// copy gets, the question before a file is replaced, and a destination
// written whole, so that a copy that fails half way leaves the old file as
// it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/command.h"

struct DosFile;

// One file a source names.
struct SourceFile {
    std::string shown;       // as the commands list it: the directory as typed, the DOS name ("SUB\A.TXT")
    std::string dosPath;     // the same, to open
    std::string name;        // its DOS name alone ("A.TXT")
    std::string host;        // where it is on the host
};

// The files `typed` names, in the directory's order: each match of a
// wildcard, the one file named, or every file of a directory named
// (`*wildcard` is then true too, as when it was typed with "\*.*").
// Hidden and system files are left out, as DOS leaves them out.
std::vector<SourceFile> ExpandSource(const std::string& typed, bool* wildcard);

// The name a template such as "*.BAK" or "X?Z.*" makes of `name`, as DOS
// renames: '?' takes the character at its place, '*' the rest of the name
// or extension, any other character stands for itself.
std::string NameFromTemplate(const std::string& tmpl, const std::string& name);

// Reads a host file in blocks, each handed to `take`, which says whether
// to go on; with `ascii` only the bytes before its first Ctrl-Z.  False
// when it is no plain file or cannot be read.
bool ReadHostFile(const std::string& host, bool ascii, const std::function<bool(std::string_view)>& take);

// Full DOS form of a path ("C:\SUB\A.TXT"), upper case; the path as typed,
// upper case, when it does not resolve.
std::string FullDosPath(const std::string& dosPath);
// Whether two host paths are one file (a link, another case, an alias).
bool SameFile(const std::string& hostA, const std::string& hostB);
// Gives the DOS file the modification time of the host file `from`.
void CopyFileTime(const std::string& fromHost, const std::string& toDos);
// The count that ends a copy, "        3 file(s) copied": `files` is the
// command's own word for them (COPY "file(s)", XCOPY "File(s)").
void SayCopied(CommandContext& ctx, int n, const char* files);

// Whether to ask before a file is replaced.  /Y or /-Y on the command line
// decides; without either, COPYCMD does (/Y or /-Y); without that, DOS
// asks at the prompt and replaces without asking in a batch file.
class OverwriteQuestion {
public:
    // `typed`: +1 for /Y, -1 for /-Y, 0 for neither.
    OverwriteQuestion(const CommandContext& ctx, int typed);
    // True to replace the file: without asking, or after "Overwrite
    // C:\X.TXT (Yes/No/All)?" is answered Y or A (A answers yes for the rest
    // of the command).  The end of the input answers no.
    bool Allows(CommandContext& ctx, const std::string& dosFull);

private:
    bool ask_;
};

// A DOS file written whole: the bytes go to a temporary beside it, which
// Commit renames over the old file.  Destroyed without Commit, it leaves
// the old file as it was.
class WholeFile {
public:
    explicit WholeFile(const std::string& dosPath);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    bool Opened() const { return file_ != nullptr; }
    int OpenError() const { return openError_; }   // errno of the failed open
    bool Write(std::string_view bytes);
    // A host file's bytes: all of them, or with `ascii` those before its
    // first Ctrl-Z.  False when it cannot be read or the write fails.
    bool Append(const std::string& host, bool ascii);
    // The errno of a failed write, 0 while every write went well: tells a
    // failed Append that could not write from one that could not read.
    int WriteError() const { return writeError_; }
    // 0 when the file is in place, else the errno of the failure.
    int Commit();

    // What was written, to check the file against (/V).
    uint64_t Hash() const { return hash_; }
    long long Size() const { return size_; }

private:
    DosFile* file_;
    int openError_ = 0;
    int writeError_ = 0;
    uint64_t hash_;
    long long size_ = 0;
};

// What CopyWhole gives when /V's reading back finds other bytes than
// were written.
constexpr int kVerifyFailed = -1;
// Copies the host file `fromHost` to the DOS file `toDos` byte for byte,
// written whole and given the source's date and time.  0, or the errno of
// the failure, or kVerifyFailed.
int CopyWhole(const std::string& fromHost, const std::string& toDos, bool verify);
// Makes the directory a DOS path names and those on the way to it that are
// missing.  False when one cannot be made.
bool MakeDirs(const std::string& dosDir);

// Whether the host file holds exactly what a WholeFile wrote.
bool FileMatches(const std::string& host, uint64_t hash, long long size);

// The message for a destination that could not be opened or written
// (`error` from WholeFile or CopyWhole): "Access denied - X", "Insufficient
// disk space - X", "Path not found - X", "Verify error - X", "File creation
// error - X".
std::string WriteFailureMessage(int error, const std::string& shown);
