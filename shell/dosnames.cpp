// Names of files and directories as the built-in commands take them.
#include "shell/dosnames.h"

#include <cctype>
#include <cstring>
#include <unistd.h>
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

std::string DeviceName(const std::string& path) {
    size_t slash = path.find_last_of("\\:");
    std::string base = Upper(slash == std::string::npos ? path : path.substr(slash + 1));
    size_t dot = base.find('.');
    if (dot != std::string::npos) base.resize(dot);
    if (base == "CON") return "CON";
    for (const char* dev : {"NUL", "PRN", "AUX", "LPT1", "LPT2", "LPT3", "COM1", "COM2", "COM3", "COM4"})
        if (base == dev) return "NUL";
    return "";
}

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

std::vector<std::string> DosWords(const std::string& args) {
    std::vector<std::string> words;
    std::string cur;
    for (char c : args) {
        bool delimiter = c == ' ' || c == '\t' || c == ',' || c == ';' || c == '=';
        if (delimiter || c == '/') {
            if (!cur.empty()) words.push_back(cur);
            cur = delimiter ? "" : "/";
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) words.push_back(cur);
    return words;
}

std::string TakePattern(const std::string& word, std::string* pattern) {
    if (!pattern->empty()) return "Too many parameters - " + word;
    *pattern = word;
    return "";
}

int ReadAnswerLine(CommandContext& ctx) {
    int fd = ctx.In().Fd();
    FdInput plain(fd, false);
    Input& in = fd >= 0 ? static_cast<Input&>(plain) : ctx.In();
    std::string line;
    if (in.ReadLine(&line) != ReadResult::Line) {
        ctx.Say("\n");
        return 0;
    }
    // A terminal has shown the line and its Enter; anything else is shown
    // here, as DOS shows what it reads.
    if (fd < 0 || !isatty(fd)) ctx.Say(line + "\n");
    std::string t = Trim(line);
    return t.empty() ? 0 : std::toupper(static_cast<unsigned char>(t[0]));
}

int ReadAnswerKey(CommandContext& ctx, const std::string& keys) {
    for (;;) {
        int key = ctx.In().ReadKey();
        if (key < 0) {
            ctx.Say("\n");
            return 0;
        }
        key = std::toupper(key);
        if (key != 0 && keys.find(static_cast<char>(key)) != std::string::npos) {
            ctx.Say(std::string(1, static_cast<char>(key)) + "\n");
            return key;
        }
    }
}
