// Opening the file or device of a redirection ("> FILE", "< FILE").
#include "shell/redirect.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/search.h"

namespace {

// The name part of a DOS path, for the device names that redirection knows.
std::string DeviceName(const std::string& name) {
    size_t slash = name.find_last_of("\\:");
    std::string base = Upper(slash == std::string::npos ? name : name.substr(slash + 1));
    size_t dot = base.find('.');
    if (dot != std::string::npos) base.resize(dot);
    if (base == "CON") return "CON";
    for (const char* dev : {"NUL", "PRN", "AUX", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"})
        if (base == dev) return "NUL";
    return "";
}

// The last name of a DOS path as DOS takes it for a file: at most one
// point, none of the characters DOS refuses in a name (wildcards, quotes,
// blanks and the like), the name cut to 8 characters and the extension to
// 3 ("LONGFILENAME.TEXT" is LONGFILE.TEX).  False for a name DOS cannot have.
bool CutToDosName(std::string* path) {
    size_t cut = path->find_last_of("\\:");
    std::string dir = cut == std::string::npos ? "" : path->substr(0, cut + 1);
    std::string name = path->substr(dir.size());
    size_t dot = name.find('.');
    std::string base = name.substr(0, dot);
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    auto valid = [](const std::string& part) {
        for (unsigned char c : part)
            if (c <= ' ' || strchr("\"*+,./:;<=>?[\\]|", c)) return false;
        return true;
    };
    if (base.empty() || !valid(base) || !valid(ext)) return false;
    *path = dir + base.substr(0, 8) + (ext.empty() ? "" : "." + ext.substr(0, 3));
    return true;
}

}  // namespace

int OpenRedirection(std::string name, bool write, bool append, std::string* why) {
    std::string dev = DeviceName(name);
    if (dev == "CON") return -2;
    if (dev == "NUL") return open("/dev/null", (write ? O_WRONLY : O_RDONLY) | O_CLOEXEC);
    std::string typed = Upper(name), host;
    *why = (write ? "File creation error - " : "File not found - ") + typed;
    if (!CutToDosName(&name) || !ResolveDosPath(name.c_str(), &host)) return -1;
    if (!write) return IsRegularFile(host) ? open(host.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    struct stat st;
    if (stat(host.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return -1;
        // Read-only is the owner's write permission, which the host would
        // not stop a privileged user from writing through.
        if (!(st.st_mode & S_IWUSR)) {
            *why = "Access denied - " + typed;
            return -1;
        }
    }
    return open(host.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
}
