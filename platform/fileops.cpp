// Attribute changes, deletion and renaming of DOS files.
//
// The read-only attribute is the owner's write permission.  A link has no
// attributes of its own: clearing read-only on it changes nothing, so that
// nothing outside the drive is touched by clearing attributes before a
// delete; deleting it removes the link, never what it points to.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/dospath_internal.h"
#include "platform/files.h"

namespace {

// An existing entry below a drive root (never the root itself).
bool ExistingEntry(const char* dosPath, dospath::Resolved* r, std::string* host, struct stat* st) {
    if (!dosPath || !dospath::Resolve(dosPath, r) || !r->lastExists || r->host.empty()) return false;
    *host = dospath::HostJoin(r->drive, r->host);
    return lstat(host->c_str(), st) == 0;
}

int ChangeOwnerWrite(const char* dosPath, bool writable) {
    dospath::Resolved r;
    std::string host;
    struct stat st;
    if (!ExistingEntry(dosPath, &r, &host, &st)) return -1;
    if (S_ISLNK(st.st_mode)) return 0;
    mode_t mode = st.st_mode & 07777;
    mode = writable ? (mode | S_IWUSR) : (mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    return chmod(host.c_str(), mode) == 0 ? 0 : -1;
}

}  // namespace

int ClearReadOnly(const char* dosPath) { return ChangeOwnerWrite(dosPath, true); }

int SetReadOnly(const char* dosPath) { return ChangeOwnerWrite(dosPath, false); }

int RemoveFile(const char* dosPath) {
    dospath::Resolved r;
    std::string host;
    struct stat st;
    if (!ExistingEntry(dosPath, &r, &host, &st) || S_ISDIR(st.st_mode)) return -1;
    // DOS refuses to delete a read-only file; its attribute is cleared first.
    if (!S_ISLNK(st.st_mode) && !(st.st_mode & S_IWUSR)) return -1;
    dospath::ForgetListings();
    return unlink(host.c_str()) == 0 ? 0 : -1;
}

int RenameFile(const char* from, const char* to) {
    dospath::Resolved src, dst;
    std::string srcHost;
    struct stat st;
    if (!ExistingEntry(from, &src, &srcHost, &st)) return -1;
    if (!to || !dospath::Resolve(to, &dst) || dst.lastExists || dst.host.empty()) return -1;
    if (dst.drive != src.drive || !dospath::IsCreatableName(dst.dos.back())) return -1;
    dospath::ForgetListings();
    return rename(srcHost.c_str(), dospath::HostJoin(dst.drive, dst.host).c_str()) == 0 ? 0 : -1;
}

// The byte offset of the first line `stop` picks, or -1 when none does.
// Ctrl-Z ends the text, as it does for every reader of the file.
static long long OffsetOfLine(int fd, bool (*stop)(const char* line)) {
    std::string line;
    long long offset = 0, lineStart = 0;
    char buf[4096];
    for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i, ++offset) {
            char c = buf[i];
            if (c == 0x1A) return stop(line.c_str()) ? lineStart : -1;
            if (c != '\n') {
                line += c;
                continue;
            }
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (stop(line.c_str())) return lineStart;
            line.clear();
            lineStart = offset + 1;
        }
    }
    return !line.empty() && stop(line.c_str()) ? lineStart : -1;
}

int TruncateBeforeLine(const char* dosPath, bool (*stop)(const char* line)) {
    dospath::Resolved r;
    std::string host;
    struct stat st;
    if (!ExistingEntry(dosPath, &r, &host, &st) || S_ISDIR(st.st_mode)) return -1;
    int fd = open(host.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    int rc = -1;
    // Checked on the file itself, so that a link to a read-only file is
    // refused as the file would be.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR)) {
        long long cut = OffsetOfLine(fd, stop);
        rc = cut < 0 || ftruncate(fd, cut) == 0 ? 0 : -1;
    }
    close(fd);
    return rc;
}
