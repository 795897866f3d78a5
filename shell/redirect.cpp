// Opening the file or device of a redirection ("> FILE", "< FILE").
#include "shell/redirect.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/dosnames.h"
#include "shell/search.h"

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
