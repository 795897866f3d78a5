// The program's own DOS path, and the environment.
//
// The command interpreter starts a program by its DOS path (C:\MENU\SAVEDIR);
// a host shell gives a host path, or a bare name found on the host's PATH.
// Either way the program ends up knowing where on which drive it lives,
// since its files (the configuration) are kept beside it.
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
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

// The host's PATH entry holding an executable `name`, as a host shell found it.
std::string FindOnHostPath(const char* name) {
    const char* path = getenv("PATH");
    if (!path) return "";
    std::string all(path);
    size_t pos = 0;
    while (pos <= all.size()) {
        size_t end = all.find(':', pos);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(pos, end - pos);
        pos = end + 1;
        if (dir.empty() || dir[0] != '/') continue;
        std::string candidate = dir + "/" + name;
        struct stat st;
        if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return "";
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
    if (!strchr(argv0, '/') && !LooksLikeDosPath(argv0)) host = FindOnHostPath(argv0);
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
    StdPrintf("%s is on no DOS drive: map its directory in HARBOURNE_DRIVES\n", argv0 ? argv0 : "");
    ExitProgram(1);
}

const char* GetEnv(const char* name) {
    return name ? getenv(name) : nullptr;
}
