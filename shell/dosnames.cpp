// Names of files and directories as the built-in commands take them.
#include "shell/dosnames.h"

#include <sys/stat.h>

#include "platform/drives.h"
#include "platform/files.h"
#include "shell/cmdline.h"

bool HasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

std::string DirPart(const std::string& path) {
    size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

std::string FirstWord(const std::string& s) {
    std::string w, rest;
    SplitCommand(s, &w, &rest);
    return w;
}

bool IsDirectory(const std::string& dosPath) {
    std::string host;
    struct stat st;
    return ResolveDosPath(dosPath.c_str(), &host) && stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& pattern) {
    if (pattern.empty()) return false;
    std::string dir = DirPart(pattern);
    std::string name = Upper(pattern.substr(dir.size()));
    if (name == "NUL") return dir.empty() || IsDirectory(dir + ".");   // "if exist \GAMES\NUL"
    FindData fd;
    if (FindFirst(pattern.c_str(), &fd, FA_RDONLY | FA_ARCH) == 0) {
        FindClose(&fd);
        return true;
    }
    return !HasWildcards(pattern) && FileCanOpen(pattern.c_str());
}
