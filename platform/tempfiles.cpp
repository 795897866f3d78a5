// The temporaries that replace a file whole, and the ones a killed run left.
//
// A temporary is ".harbourne-PID-HOST-XXXXXX" beside its target.  A run that
// is killed between creating it and the rename leaves it behind; the next
// write into the same directory removes the ones whose process is gone on
// this host.  Ones of another host (a shared directory) are left alone, and
// so is any other name, and anything but a plain file of this user's.
// Temporaries of older versions have no PID in their name
// (".harbourne-XXXXXX"); they go once they are an hour old, far longer than
// any write of the system takes, and only while they still have the mode
// 0600 that mkostemp gave them: a user's own ".harbourne-config" stays.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <set>
#include <string>

#include "platform/dospath_internal.h"
#include "platform/internal.h"

namespace {

const char kPrefix[] = ".harbourne-";
const size_t kPrefixLen = sizeof kPrefix - 1;
const size_t kUniqueLen = 6;                    // mkostemp's XXXXXX
const time_t kOldVersionStaleSeconds = 3600;

// The host name as it may stand in a file name.
std::string HostName() {
    char buf[256] = "";
    if (gethostname(buf, sizeof buf - 1) != 0) return "host";
    std::string name;
    for (const char* p = buf; *p; ++p) name += (*p == '/' || *p == '-') ? '_' : *p;
    return name.empty() ? "host" : name;
}

bool ProcessGone(long pid) {
    return pid > 0 && pid <= INT_MAX && kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Whether `name` in `dir` is a temporary of ours that nobody will finish.
bool Stale(const std::string& dir, const std::string& name, const std::string& host) {
    if (name.compare(0, kPrefixLen, kPrefix) != 0 || name.size() < kPrefixLen + kUniqueLen) return false;
    for (size_t i = name.size() - kUniqueLen; i < name.size(); ++i)
        if (!isalnum(static_cast<unsigned char>(name[i]))) return false;
    // What mkostemp made: a plain file of this user's, with one name.
    struct stat st;
    if (lstat((dir + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid() ||
        st.st_nlink != 1)
        return false;
    std::string middle = name.substr(kPrefixLen, name.size() - kPrefixLen - kUniqueLen);
    if (middle.empty())                         // an older version's temporary
        return (st.st_mode & 07777) == 0600 && time(nullptr) - st.st_mtime >= kOldVersionStaleSeconds;
    // "PID-HOST-"
    size_t dash = middle.find('-');
    if (dash == std::string::npos || dash == 0 || middle.back() != '-') return false;
    char* end = nullptr;
    long pid = strtol(middle.c_str(), &end, 10);
    if (end != middle.c_str() + dash) return false;
    if (middle.substr(dash + 1, middle.size() - dash - 2) != host) return false;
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
