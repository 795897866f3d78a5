// Whole-file replacement of a host file, through a temporary of the
// system's own pattern (tempfiles.cpp), so that one a killed run left is
// swept away by a later write into the same directory.
#include "platform/hostfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/dospath_internal.h"
#include "platform/internal.h"

bool ReplaceHostFile(const std::string& path, mode_t mode, const std::function<bool(FILE*)>& write) {
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    RemoveStaleTemporaries(dir);
    std::string tmp = TemporaryTemplate(dir);
    int fd = mkostemp(tmp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    FILE* fp = fdopen(fd, "wb");
    if (!fp) {
        close(fd);
        unlink(tmp.c_str());
        return false;
    }
    bool ok = write(fp);
    ok = ok && fflush(fp) == 0 && !ferror(fp);
    ok = ok && fchmod(fileno(fp), mode) == 0 && fsync(fileno(fp)) == 0;
    ok = fclose(fp) == 0 && ok;
    // rename() replaces the name itself: a link there goes, its target stays.
    dospath::ForgetListings();
    ok = ok && rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) unlink(tmp.c_str());
    return ok;
}
