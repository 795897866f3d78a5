// The pieces COPY, XCOPY and MOVE share.
#include "shell/filecopy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drives.h"
#include "platform/files.h"
#include "shell/cmdline.h"
#include "shell/dosnames.h"
#include "shell/search.h"

namespace {

constexpr uint64_t kHashStart = 14695981039346656037ull;   // FNV-1a, 64 bits

uint64_t HashOn(uint64_t hash, std::string_view bytes) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// A plain file of the host open for reading, or -1.
int OpenPlain(const std::string& host) {
    int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        fd = -1;
    }
    return fd;
}

// Reads a whole host file in blocks; `take` gets each and says whether to
// go on.  False when it cannot be read.
template <typename Take>
bool ReadBlocks(const std::string& host, Take take) {
    int fd = OpenPlain(host);
    if (fd < 0) return false;
    char buf[65536];
    bool ok = true;
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0 || !take(std::string_view(buf, static_cast<size_t>(n)))) break;
    }
    close(fd);
    return ok;
}

// One field of a name (8 or 3 characters) made from a template field.
std::string FieldFromTemplate(const std::string& tmpl, const std::string& field) {
    std::string out;
    for (size_t i = 0; i < tmpl.size(); ++i) {
        if (tmpl[i] == '*') {
            if (i < field.size()) out += field.substr(i);
            break;
        }
        if (tmpl[i] == '?') {
            if (i < field.size()) out += field[i];
        } else {
            out += tmpl[i];
        }
    }
    return out;
}

void SplitName(const std::string& name, std::string* base, std::string* ext) {
    size_t dot = name.find('.');
    *base = name.substr(0, dot);
    *ext = dot == std::string::npos ? "" : name.substr(dot + 1);
}

}  // namespace

bool ReadHostFile(const std::string& host, bool ascii, const std::function<bool(std::string_view)>& take) {
    return ReadBlocks(host, [&](std::string_view block) {
        size_t eof = ascii ? block.find('\x1a') : std::string_view::npos;
        return take(block.substr(0, eof)) && eof == std::string_view::npos;
    });
}

std::vector<SourceFile> ExpandSource(const std::string& typed, bool* wildcard) {
    std::string pattern = typed;
    *wildcard = HasWildcards(typed);
    if (!*wildcard && (pattern.empty() || pattern.back() == '\\' || pattern.back() == ':' || IsDirectory(pattern))) {
        if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != ':') pattern += '\\';
        pattern += "*.*";
        *wildcard = true;
    }
    std::string dir = DirPart(pattern);
    std::vector<SourceFile> files;
    FindData fd;
    for (int r = FindFirst(pattern.c_str(), &fd, FA_RDONLY | FA_ARCH); r == 0; r = FindNext(&fd)) {
        SourceFile f;
        f.name = fd.name;
        f.dosPath = dir + fd.name;
        f.shown = Upper(dir) + fd.name;
        if (ResolveDosPath(f.dosPath.c_str(), &f.host)) files.push_back(std::move(f));
    }
    FindClose(&fd);
    // A name typed as the host spells it (a long name) is no 8.3 name the
    // search matches, but it names the file all the same.
    std::string host, dosFull;
    if (files.empty() && !*wildcard && ResolveDosPath(typed.c_str(), &host) && IsRegularFile(host) &&
        HostToDosPath(host, &dosFull)) {
        SourceFile f;
        f.name = dosFull.substr(dosFull.find_last_of('\\') + 1);
        f.dosPath = typed;
        f.shown = Upper(typed);
        f.host = host;
        files.push_back(std::move(f));
    }
    return files;
}

std::string NameFromTemplate(const std::string& tmpl, const std::string& name) {
    std::string tBase, tExt, nBase, nExt;
    SplitName(tmpl, &tBase, &tExt);
    SplitName(name, &nBase, &nExt);
    std::string base = FieldFromTemplate(tBase.substr(0, 8), nBase);
    std::string ext = FieldFromTemplate(tExt.substr(0, 3), nExt);
    return Upper(ext.empty() ? base : base + "." + ext);
}

std::string FullDosPath(const std::string& dosPath) {
    std::string full;
    if (!ResolveDosPath(dosPath.c_str(), nullptr, &full)) return Upper(dosPath);
    return full;
}

bool SameFile(const std::string& hostA, const std::string& hostB) {
    struct stat a, b;
    return stat(hostA.c_str(), &a) == 0 && stat(hostB.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

void CopyFileTime(const std::string& fromHost, const std::string& toDos) {
    struct stat st;
    std::string to;
    if (stat(fromHost.c_str(), &st) != 0 || !ResolveDosPath(toDos.c_str(), &to)) return;
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    utimensat(AT_FDCWD, to.c_str(), times, 0);
}

void SayCopied(CommandContext& ctx, int n, const char* files) {
    char line[64];
    snprintf(line, sizeof line, "%9d %s copied\n", n, files);
    ctx.Say(line);
}

OverwriteQuestion::OverwriteQuestion(const CommandContext& ctx, int typed) {
    std::string copycmd;
    int setting = typed;
    if (setting == 0 && ctx.GetVar("COPYCMD", &copycmd)) {
        std::string c = Upper(Trim(copycmd));
        if (c == "/Y") setting = 1;
        if (c == "/-Y") setting = -1;
    }
    ask_ = setting == 0 ? !ctx.InBatch() : setting < 0;
}

bool OverwriteQuestion::Allows(CommandContext& ctx, const std::string& dosFull) {
    if (!ask_) return true;
    ctx.Say("Overwrite " + dosFull + " (Yes/No/All)?");
    int answer = ReadAnswerKey(ctx, "YNA");
    if (answer == 'A') ask_ = false;
    return answer == 'Y' || answer == 'A';
}

WholeFile::WholeFile(const std::string& dosPath) : file_(FOpen(dosPath.c_str(), "wb")), hash_(kHashStart) {
    if (!file_) openError_ = errno ? errno : EIO;
}

WholeFile::~WholeFile() { FAbandon(file_); }

bool WholeFile::Write(std::string_view bytes) {
    if (!file_ || writeError_) return false;
    if (!bytes.empty() && FWrite(bytes.data(), bytes.size(), file_) != bytes.size()) {
        writeError_ = errno ? errno : EIO;
        return false;
    }
    hash_ = HashOn(hash_, bytes);
    size_ += static_cast<long long>(bytes.size());
    return true;
}

bool WholeFile::Append(const std::string& host, bool ascii) {
    bool written = true;
    bool read = ReadHostFile(host, ascii, [&](std::string_view block) { return written = Write(block); });
    return read && written;
}

int WholeFile::Commit() {
    DosFile* f = file_;
    file_ = nullptr;
    if (!f) return openError_ ? openError_ : EIO;
    if (writeError_) {
        FAbandon(f);
        return writeError_;
    }
    return FClose(f) == 0 ? 0 : (errno ? errno : EIO);
}

bool FileMatches(const std::string& host, uint64_t hash, long long size) {
    uint64_t got = kHashStart;
    long long n = 0;
    bool read = ReadBlocks(host, [&](std::string_view block) {
        got = HashOn(got, block);
        n += static_cast<long long>(block.size());
        return true;
    });
    return read && got == hash && n == size;
}

int CopyWhole(const std::string& fromHost, const std::string& toDos, bool verify) {
    WholeFile out(toDos);
    if (!out.Opened()) return out.OpenError();
    if (!out.Append(fromHost, false) && !out.WriteError()) return EACCES;
    uint64_t hash = out.Hash();
    long long size = out.Size();
    if (int error = out.Commit()) return error;
    CopyFileTime(fromHost, toDos);
    std::string host;
    if (verify && (!ResolveDosPath(toDos.c_str(), &host) || !FileMatches(host, hash, size))) return kVerifyFailed;
    return 0;
}

bool MakeDirs(const std::string& dosDir) {
    std::string dir = dosDir;
    while (dir.size() > 1 && dir.back() == '\\' && !(dir.size() == 3 && dir[1] == ':')) dir.pop_back();
    if (dir.empty() || IsDirectory(dir) || (dir.size() == 2 && dir[1] == ':')) return true;
    std::string parent = DirPart(dir);
    if (!parent.empty() && !MakeDirs(parent)) return false;
    return MkDir(dir.c_str()) == 0;
}

std::string WriteFailureMessage(int error, const std::string& shown) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "Insufficient disk space - " + shown;
    case EACCES:
    case EPERM:
    case EROFS: return "Access denied - " + shown;
    case ENOENT:
    case ENOTDIR: return "Path not found - " + shown;
    case kVerifyFailed: return "Verify error - " + shown;
    default: return "File creation error - " + shown;
    }
}
