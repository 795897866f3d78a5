// The program's own DOS path, and the environment.
//
// The command interpreter starts a program by its DOS path (C:\MENU\SAVEDIR);
// a host shell gives a host path, or a bare name found on the host's PATH.
// Either way the program ends up knowing where on which drive it lives,
// since its files (the configuration) are kept beside it.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/dospath_internal.h"
#include "platform/drives.h"
#include "platform/process.h"

namespace {

bool LooksLikeDosPath(const char* s) {
    if (isalpha((unsigned char)s[0]) && s[1] == ':') return true;
    return strchr(s, '\\') != nullptr && strchr(s, '/') == nullptr;
}

std::string RealPath(const std::string& path) {
    char buf[PATH_MAX];
    return realpath(path.c_str(), buf) ? buf : "";
}

// The file this process runs, as the host knows it.
std::string SelfExe() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, static_cast<size_t>(n)) : "";
}

// A program started by a bare name: the host's /proc/self/exe says which
// file runs, with every link resolved.  The user may have reached it through
// a link on a drive (C:\MENU\DOSPILOT pointing at the installed program)
// on the host's PATH: that link, when it leads to this very file, keeps the
// program on its drive, next to its configuration.
std::string HostPathOfBareName(const char* name) {
    std::string self = SelfExe();
    const char* path = getenv("PATH");
    std::string all(path ? path : "");
    size_t pos = 0;
    while (!self.empty() && pos <= all.size()) {
        size_t end = all.find(':', pos);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(pos, end - pos);
        pos = end + 1;
        if (dir.empty() || dir[0] != '/') continue;
        std::string candidate = dir + "/" + name;
        std::string dos;
        if (RealPath(candidate) == self && HostToDosPath(candidate, &dos)) return candidate;
    }
    return self;
}

int CopyOut(const std::string& s, char* buf, int size) {
    if (s.size() >= size_t(size)) return -1;
    memcpy(buf, s.c_str(), s.size() + 1);
    return 0;
}

}  // namespace

int OwnDosPath(const char* argv0, char* buf, int size) {
    if (!buf || size <= 0) return -1;
    buf[0] = '\0';
    if (!argv0 || !*argv0) return -1;
    std::string host;
    if (!strchr(argv0, '/') && !LooksLikeDosPath(argv0)) host = HostPathOfBareName(argv0);
    if (host.empty() && !strchr(argv0, '/')) {
        std::string full;
        if (!ResolveDosPath(argv0, nullptr, &full)) return -1;
        return CopyOut(full, buf, size);
    }
    if (host.empty()) host = argv0;
    // Relative to where the program was started, before the drive table
    // moved the working directory.
    if (host[0] != '/') host = dospath::InitialHostCwd() + "/" + host;
    std::string dos;
    if (!HostToDosPath(host, &dos)) return -1;
    return CopyOut(dos, buf, size);
}

void OwnPathOrExit(const char* argv0, char* buf, int size) {
    if (OwnDosPath(argv0, buf, size) == 0) return;
    if (argv0 && *argv0 && !LooksLikeDosPath(argv0)) {
        // Started from a host shell, outside the system's drives.
        const char* slash = strrchr(argv0, '/');
        StdPrintf("%s is part of Harbourne and runs inside it: start the system with harbourne, then type MENU\n",
                  slash ? slash + 1 : argv0);
    } else {
        StdPrintf("%s is on no DOS drive: map its directory in HARBOURNE_DRIVES\n", argv0 ? argv0 : "");
    }
    ExitProgram(1);
}

const char* GetEnv(const char* name) {
    return name ? getenv(name) : nullptr;
}
