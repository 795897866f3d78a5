// Update locks: an fcntl write lock on the whole of a companion file.
// fcntl locks work across hosts over NFS (through its lock manager) and are
// released by the kernel when their process ends, kill -9 included, so a
// session that dies in the middle of an update never leaves the others
// waiting.
#include "platform/filelock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/drives.h"
#include "platform/dospath_internal.h"

namespace {

// ".MENULIST.DAT.lock" beside MENULIST.DAT.  The DOS name is used, so that
// every process finds the same companion whatever the case of the host
// name (or whether the file exists yet).
bool CompanionPath(const char* dosPath, std::string* out) {
    std::string host, dosFull;
    if (!dosPath || !ResolveDosPath(dosPath, &host, &dosFull)) return false;
    size_t hostSlash = host.rfind('/');
    size_t dosSlash = dosFull.rfind('\\');
    if (hostSlash == std::string::npos || dosSlash == std::string::npos || dosSlash + 1 >= dosFull.size())
        return false;
    *out = host.substr(0, hostSlash + 1) + "." + dospath::UpperAscii(dosFull.substr(dosSlash + 1)) + ".lock";
    return true;
}

}  // namespace

int LockUpdates(const char* dosPath) {
    std::string path;
    if (!CompanionPath(dosPath, &path)) return -1;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;                      // the whole file
    int rc;
    do rc = fcntl(fd, F_SETLKW, &lock);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Closing the descriptor releases the lock.
void UnlockUpdates(int handle) {
    if (handle >= 0) close(handle);
}
