// DOS text files over host files.
//
// Reading: the CR of a CR LF pair is dropped and a Ctrl-Z ends the file.
// Writing: every "\n" goes out as CR LF, into a temporary file beside the
// target that FClose renames over it, so a reader never sees half a file.
// A file DOS would call read-only (no owner write) cannot be opened for
// writing, and neither can a directory or a device.
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "platform/dospath_internal.h"
#include "platform/internal.h"

struct DosFile {
    FILE* fp = nullptr;         // writing only
    int fd = -1;                // reading: the file, read through `buf`
    size_t pos = 0, len = 0;    // unread bytes are buf[pos..len)
    bool writing = false;
    bool failed = false;        // a write went wrong: FClose keeps the old file
    int error = 0;              // the errno of the first failure
    bool atEnd = false;         // end of file or Ctrl-Z seen
    bool inGroup = false;       // a new file of a group (newfiles.cpp): kept unnamed when closed
    std::string tmpPath, targetPath;
    mode_t mode = 0644;
    unsigned char buf[4096];
};

namespace {

const int CTRL_Z = 0x1A;

// Files still open for writing when the program ends leave no temporary
// behind; the file they would have replaced stays as it was.
std::set<DosFile*>& OpenWriters() {
    static auto* writers = new std::set<DosFile*>;   // still there for the exit handler
    return *writers;
}

void RemoveUnfinishedTemporaries() {
    for (DosFile* f : OpenWriters()) unlink(f->tmpPath.c_str());
}

void TrackWriter(DosFile* f) {
    static bool registered = false;
    if (!registered) {
        atexit(RemoveUnfinishedTemporaries);
        registered = true;
    }
    OpenWriters().insert(f);
}

// A plain file open for reading, or -1.  O_NONBLOCK keeps a pipe from
// hanging the open; it is left set, since it means nothing to a plain file
// and only plain files pass.
int OpenPlainFile(const std::string& host) {
    int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// The DOS file `dosPath` open for reading, or -1.  The open itself is the
// first look for an upper-case 8.3 name, which is how programs and batch
// files are usually named.
int OpenDosPlainFile(const char* dosPath) {
    dospath::Resolved r;
    int fd = -1;
    auto probe = [&fd](const std::string& host) { return (fd = OpenPlainFile(host)) >= 0; };
    if (!dosPath || !dospath::Resolve(dosPath, &r, probe) || r.host.empty()) return -1;
    if (fd >= 0) return fd;
    return r.lastExists ? OpenPlainFile(dospath::HostJoin(r.drive, r.host)) : -1;
}

// Reading goes through the file's own buffer rather than stdio, which
// would ask the descriptor for its flags and size again on every open.
DosFile* OpenForReading(const char* dosPath) {
    int fd = OpenDosPlainFile(dosPath);
    if (fd < 0) return nullptr;
    DosFile* f = new DosFile;
    f->fd = fd;
    return f;
}

// The next byte of a file open for reading, or EOF at its end (or on a
// read error, which ends the file as it would for getc).
// A write went wrong: remembered, with its errno, for FClose.
void WriteFailed(DosFile* f) {
    if (!f->failed) f->error = errno ? errno : EIO;
    f->failed = true;
}

int ReadByte(DosFile* f) {
    if (f->pos == f->len) {
        ssize_t n;
        do n = read(f->fd, f->buf, sizeof f->buf);
        while (n < 0 && errno == EINTR);
        if (n <= 0) return EOF;
        f->pos = 0;
        f->len = size_t(n);
    }
    return f->buf[f->pos++];
}

mode_t DefaultMode() {
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool CopyInto(FILE* out, const std::string& from) {
    FILE* in = fopen(from.c_str(), "rb");
    if (!in) return false;
    char buf[8192];
    size_t n;
    bool ok = true;
    while ((n = fread(buf, 1, sizeof buf, in)) > 0)
        if (fwrite(buf, 1, n, out) != n) ok = false;
    if (ferror(in)) ok = false;
    fclose(in);
    return ok;
}

// The file that will be replaced: an existing entry must be a writable
// plain file; a link is followed, so the file it points to is replaced and
// the link stays.  errno says why not.
// With `evenReadOnly` a file that may not be written is replaced all the
// same, by a new file of the default mode.
bool WriteTarget(std::string* target, mode_t* mode, bool* exists, bool evenReadOnly) {
    struct stat st;
    *exists = false;
    *mode = DefaultMode();
    if (lstat(target->c_str(), &st) != 0) return true;
    if (S_ISLNK(st.st_mode)) {
        char real[PATH_MAX];
        if (!realpath(target->c_str(), real)) return false;
        *target = real;
        if (stat(real, &st) != 0) return false;
    }
    if (!S_ISREG(st.st_mode)) {
        errno = EISDIR;
        return false;
    }
    *exists = true;
    if (!(st.st_mode & S_IWUSR) || access(target->c_str(), W_OK) != 0) {
        errno = EACCES;
        return evenReadOnly;
    }
    *mode = st.st_mode & 07777;
    return true;
}

DosFile* OpenForWriting(std::string target, const std::string& dosName, bool append, bool evenReadOnly = false) {
    mode_t mode;
    bool exists;
    if (!WriteTarget(&target, &mode, &exists, evenReadOnly)) return nullptr;
    if (!exists && !dospath::IsCreatableName(dosName)) {
        errno = EINVAL;
        return nullptr;
    }
    std::string dir = target.substr(0, target.rfind('/'));
    RemoveStaleTemporaries(dir);
    std::string tmp = TemporaryTemplate(dir);
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return nullptr;
    FILE* fp = fdopen(fd, "wb");
    if (!fp) {
        int why = errno;
        close(fd);
        unlink(tmp.c_str());
        errno = why;
        return nullptr;
    }
    DosFile* f = new DosFile;
    f->fp = fp;
    f->writing = true;
    f->tmpPath = tmp;
    f->targetPath = target;
    f->mode = mode;
    if (append && exists && !CopyInto(fp, target)) WriteFailed(f);
    TrackWriter(f);
    return f;
}

}  // namespace

DosFile* OpenGroupedFile(const std::string& hostTarget, const std::string& dosName) {
    struct stat st;
    if (lstat(hostTarget.c_str(), &st) == 0) {
        errno = EEXIST;
        return nullptr;
    }
    DosFile* f = OpenForWriting(hostTarget, dosName, false);
    if (f) f->inGroup = true;
    return f;
}

namespace {

int WriteText(DosFile* f, const char* s, size_t len) {
    if (!f || !f->writing) return EOF;
    for (size_t i = 0; i < len; ++i) {
        if (s[i] == '\n' && putc('\r', f->fp) == EOF) WriteFailed(f);
        if (putc(s[i], f->fp) == EOF) WriteFailed(f);
    }
    return f->failed ? EOF : 1;
}

}  // namespace

DosFile* FOpen(const char* dosPath, const char* mode) {
    if (!dosPath || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    if (mode[0] == 'r') {
        DosFile* f = OpenForReading(dosPath);
        if (!f) errno = ENOENT;
        return f;
    }
    dospath::Resolved r;
    if (!dospath::Resolve(dosPath, &r)) {
        errno = ENOENT;
        return nullptr;
    }
    if (r.host.empty()) {                       // a drive's root
        errno = EISDIR;
        return nullptr;
    }
    std::string host = dospath::HostJoin(r.drive, r.host);
    switch (mode[0]) {
    case 'w': return OpenForWriting(host, r.dos.back(), false);
    case 'a': return OpenForWriting(host, r.dos.back(), true);
    default: errno = EINVAL; return nullptr;
    }
}

DosFile* FOpenReplacing(const char* dosPath) {
    dospath::Resolved r;
    if (!dosPath || !dospath::Resolve(dosPath, &r) || r.host.empty()) return nullptr;
    return OpenForWriting(dospath::HostJoin(r.drive, r.host), r.dos.back(), false, true);
}

int FClose(DosFile* f) {
    if (!f) return -1;
    int rc = 0;
    if (!f->writing) {
        close(f->fd);
    } else {
        OpenWriters().erase(f);
        // Each step runs only when the ones before it went well; the first
        // that fails gives the errno.
        auto step = [f](bool ok) {
            if (!ok) WriteFailed(f);
        };
        if (!f->failed) step(fflush(f->fp) == 0 && !ferror(f->fp));
        // A file of a group reaches the disk, and gets its name, with
        // the others when the group ends.
        if (!f->failed) step(fchmod(fileno(f->fp), f->mode) == 0 && (f->inGroup || fsync(fileno(f->fp)) == 0));
        if (fclose(f->fp) != 0) step(false);
        if (f->inGroup && !f->failed) KeepNewFile(f->tmpPath, f->targetPath);
        if (!f->inGroup) dospath::ForgetListings();
        if (!f->inGroup && !f->failed) step(rename(f->tmpPath.c_str(), f->targetPath.c_str()) == 0);
        if (f->failed) {
            unlink(f->tmpPath.c_str());
            if (f->inGroup) DropNewFile(f->targetPath);
            rc = -1;
        }
    }
    int why = f->error;
    delete f;
    if (rc != 0) errno = why;
    return rc;
}

void FAbandon(DosFile* f) {
    if (!f) return;
    if (!f->writing) {
        FClose(f);
        return;
    }
    OpenWriters().erase(f);
    fclose(f->fp);
    unlink(f->tmpPath.c_str());
    if (f->inGroup) DropNewFile(f->targetPath);
    dospath::ForgetListings();
    delete f;
}

size_t FRead(void* buf, size_t n, DosFile* f) {
    if (!f || f->writing || !buf) return 0;
    unsigned char* out = static_cast<unsigned char*>(buf);
    size_t got = 0;
    // What the text functions left in the buffer comes first.
    while (got < n && f->pos < f->len) out[got++] = f->buf[f->pos++];
    while (got < n) {
        ssize_t r = read(f->fd, out + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        got += size_t(r);
    }
    return got;
}

size_t FWrite(const void* buf, size_t n, DosFile* f) {
    if (!f || !f->writing || !buf || f->failed) return 0;
    if (fwrite(buf, 1, n, f->fp) != n) {
        WriteFailed(f);
        return 0;
    }
    return n;
}

int FGetC(DosFile* f) {
    if (!f || f->writing || f->atEnd) return -1;
    int c = ReadByte(f);
    if (c == EOF || c == CTRL_Z) {
        f->atEnd = true;
        return -1;
    }
    if (c == '\r') {
        int next = ReadByte(f);
        if (next == '\n') return '\n';
        if (next != EOF) f->pos--;   // ReadByte left it in the buffer
    }
    return c;
}

namespace {

// The plain bytes at the front of the read buffer, up to a line end (taken
// too, a CR LF pair as its line feed), a lone CR or a Ctrl-Z, at most room
// of them, copied to out; their count.  A catalogue of thousands of lines
// is read through here, so the bytes are looked at in a loop of its own
// rather than one call of FGetC each.
size_t TakePlainBytes(DosFile* f, char* out, size_t room) {
    const unsigned char* p = f->buf + f->pos;
    size_t avail = f->len - f->pos;
    size_t limit = avail < room ? avail : room;
    size_t k = 0;
    while (k < limit && p[k] != '\n' && p[k] != '\r' && p[k] != CTRL_Z) k++;
    memcpy(out, p, k);
    size_t used = k;
    if (k < limit && p[k] == '\n') {
        out[k++] = '\n';
        used = k;
    } else if (k < limit && p[k] == '\r' && k + 1 < avail && p[k + 1] == '\n') {
        out[k++] = '\n';
        used = k + 1;
    }
    f->pos += used;
    return k;
}

}  // namespace

char* FGets(char* buf, int n, DosFile* f) {
    return FGetLine(buf, n, f) < 0 ? nullptr : buf;
}

int FGetLine(char* buf, int n, DosFile* f) {
    if (!buf || n <= 0 || !f) return -1;
    int i = 0;
    while (i < n - 1) {
        // Plain bytes straight from the buffer; CR, Ctrl-Z and a refill go
        // the way of FGetC.
        if (!f->writing && !f->atEnd && f->pos < f->len) {
            size_t k = TakePlainBytes(f, buf + i, size_t(n - 1 - i));
            i += int(k);
            if (k > 0 && buf[i - 1] == '\n') break;
            if (k > 0) continue;
        }
        int c = FGetC(f);
        if (c < 0) break;
        buf[i++] = char(c);
        if (c == '\n') break;
    }
    if (i == 0 && n > 1) return -1;
    buf[i] = '\0';
    return i;
}

int FPuts(const char* s, DosFile* f) {
    if (!s) return EOF;
    return WriteText(f, s, std::char_traits<char>::length(s));
}

int FPrintf(DosFile* f, const char* fmt, ...) {
    if (!f || !f->writing || !fmt) return -1;
    std::string text;
    va_list ap;
    va_start(ap, fmt);
    bool ok = FormatText(&text, fmt, ap);
    va_end(ap);
    if (!ok) return -1;
    return WriteText(f, text.data(), text.size()) == EOF ? -1 : (int)text.size();
}

int FileCanOpen(const char* dosPath) {
    int fd = OpenDosPlainFile(dosPath);
    if (fd < 0) return 0;
    close(fd);
    return 1;
}

int FileExists(const char* dosPath) {
    dospath::Resolved r;
    if (!dosPath || !dospath::Resolve(dosPath, &r) || r.host.empty()) return 0;
    return r.lastExists ? 1 : 0;
}

int FileIsHostProgram(const char* dosPath) {
    dospath::Resolved r;
    if (!dosPath || !dospath::Resolve(dosPath, &r) || !r.lastExists || r.host.empty()) return 0;
    std::string host = dospath::HostJoin(r.drive, r.host);
    struct stat st;
    return stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(host.c_str(), X_OK) == 0 ? 1 : 0;
}

namespace {

DosFileStamp StampOf(const struct stat& st) {
    DosFileStamp s;
    s.exists = true;
    s.device = st.st_dev;
    s.inode = st.st_ino;
    s.size = static_cast<unsigned long long>(st.st_size);
    s.modifiedNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    s.changedNs = static_cast<long long>(st.st_ctim.tv_sec) * 1000000000LL + st.st_ctim.tv_nsec;
    return s;
}

}  // namespace

DosFileStamp StampOfFile(const char* dosPath) {
    DosFileStamp none = {};
    dospath::Resolved r;
    if (!dosPath || !dospath::Resolve(dosPath, &r) || !r.lastExists || r.host.empty()) return none;
    struct stat st;
    if (stat(dospath::HostJoin(r.drive, r.host).c_str(), &st) != 0) return none;
    return StampOf(st);
}

DosFileStamp StampOfOpenFile(DosFile* f) {
    DosFileStamp none = {};
    struct stat st;
    if (!f || f->writing || fstat(f->fd, &st) != 0) return none;
    return StampOf(st);
}

bool SameStamp(const DosFileStamp& a, const DosFileStamp& b) {
    if (a.exists != b.exists) return false;
    if (!a.exists) return true;
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modifiedNs == b.modifiedNs &&
           a.changedNs == b.changedNs;
}
