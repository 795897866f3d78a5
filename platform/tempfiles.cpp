// The temporaries that replace a file whole, and the ones a killed run left.
//
// A temporary is ".harbourne-PID-HOST-XXXXXX" beside its target: the
// writer's process number as written in decimal, this host's name, and the
// six letters and digits mkostemp put for XXXXXX.  A run that is killed
// between creating it and the rename leaves it behind; the next write into
// the same directory removes the ones whose process is gone on this host.
// Only a name in exactly that pattern is ever removed, and only when it is a
// plain file of this user's with one name: ones of another host (a shared
// directory) or of a live process stay, and so does any other name, however
// close (a user's ".harbourne-config").
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <set>
#include <string>

#include "platform/dospath_internal.h"
#include "platform/internal.h"

namespace {

const char kPrefix[] = ".harbourne-";
const size_t kPrefixLen = sizeof kPrefix - 1;
const size_t kUniqueLen = 6;                    // mkostemp's XXXXXX

// The host name as it may stand in a file name: no '/', no '-'.
std::string HostName() {
    char buf[256] = "";
    if (gethostname(buf, sizeof buf - 1) != 0) return "host";
    std::string name;
    for (const char* p = buf; *p; ++p) name += (*p == '/' || *p == '-') ? '_' : *p;
    return name.empty() ? "host" : name;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsUniqueChar(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool ProcessGone(long pid) {
    return pid > 0 && pid <= INT_MAX && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// The process number of `name` when it is a temporary name of this host's,
// character for character as TemporaryTemplate and mkostemp make it; else 0.
long TemporaryPid(const std::string& name, const std::string& host) {
    if (name.size() <= kPrefixLen || name.compare(0, kPrefixLen, kPrefix) != 0) return 0;
    size_t p = kPrefixLen;
    if (name[p] == '0') return 0;                // std::to_string writes no leading zero
    long pid = 0;
    for (; p < name.size() && IsDigit(name[p]); ++p) {
        pid = pid * 10 + (name[p] - '0');
        if (pid > INT_MAX) return 0;
    }
    if (p == kPrefixLen) return 0;
    std::string rest = "-" + host + "-";
    if (name.compare(p, rest.size(), rest) != 0) return 0;
    p += rest.size();
    if (name.size() - p != kUniqueLen) return 0;
    for (; p < name.size(); ++p)
        if (!IsUniqueChar(name[p])) return 0;
    return pid;
}

// Whether `name` in `dir` is a temporary of ours that nobody will finish.
bool Stale(const std::string& dir, const std::string& name, const std::string& host) {
    long pid = TemporaryPid(name, host);
    if (pid == 0) return false;
    // What mkostemp made: a plain file of this user's, with one name.
    struct stat st;
    if (lstat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        st.st_nlink != 1)
        return false;
    return ProcessGone(pid);
}

}  // namespace

std::string TemporaryTemplate(const std::string& hostDir) {
    return hostDir + "/" + kPrefix + std::to_string(getpid()) + "-" + HostName() + "-XXXXXX";
}

void RemoveStaleTemporaries(const std::string& hostDir) {
    static std::set<std::string> swept;
    if (!swept.insert(hostDir).second) return;
    DIR* d = opendir(hostDir.c_str());
    if (!d) return;
    std::string host = HostName();
    bool removed = false;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (Stale(hostDir, name, host) && unlink((hostDir + "/" + name).c_str()) == 0) removed = true;
    }
    closedir(d);
    if (removed) dospath::ForgetListings();
}
