// The built-in commands of files and directories: CD (CHDIR), TYPE,
// DEL (ERASE), REN (RENAME), MD (MKDIR) and RD (RMDIR).
#include <algorithm>
#include <cerrno>
#include <cctype>
#include <fcntl.h>
#include <limits>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"
#include "shell/filecopy.h"
#include "shell/search.h"

void CmdCd(CommandContext& ctx, const std::string& args) {
    std::string t = Trim(args);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    char dir[256];
    if (t.empty() || (t.size() == 2 && t[1] == ':')) {
        int drive = t.empty() ? 0 : std::toupper(static_cast<unsigned char>(t[0])) - 'A' + 1;
        if (GetCurDir(drive, dir, sizeof dir) != 0) {
            ctx.Complain("Invalid drive");
            ctx.Fail();
            return;
        }
        ctx.Say(std::string(dir) + "\n");
        return;
    }
    // "cd \GAMES\" names the same directory as "cd \GAMES"; only a root
    // keeps its backslash.
    while (t.size() > 1 && t.back() == '\\' && !(t.size() == 3 && t[1] == ':')) t.pop_back();
    if (ChDir(t.c_str()) != 0) {
        ctx.Complain("Invalid directory");
        ctx.Fail();
    }
}

void CmdType(CommandContext& ctx, const std::string& args) {
    std::string name = FirstWord(args);
    if (name.empty()) {
        ctx.Complain("Required parameter missing");
        return;
    }
    // The file's bytes as they are, CR LF or not, up to a Ctrl-Z.
    std::string host;
    int fd = -1;
    struct stat st {};
    if (ResolveDosPath(name.c_str(), &host)) {
        fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
            close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        ctx.Complain("File not found - " + Upper(name));
        ctx.Fail();
        return;
    }
    // As long as the file was when it was opened: "type F >> F" copies it
    // once rather than reading its own output for ever.  A file that shows
    // no size (those of /proc) is read to its end.
    off_t left = st.st_size > 0 ? st.st_size : std::numeric_limits<off_t>::max();
    char buf[8192];
    ssize_t n;
    while (left > 0 && ((n = read(fd, buf, static_cast<size_t>(std::min<off_t>(left, sizeof buf)))) > 0 ||
                        (n < 0 && errno == EINTR))) {
        if (n < 0) continue;
        left -= n;
        std::string_view bytes(buf, static_cast<size_t>(n));
        size_t eof = bytes.find('\x1a');
        ctx.Out().WriteBytes(bytes.substr(0, eof));
        if (eof != std::string_view::npos) break;
    }
    close(fd);
}

namespace {

// The names and switches of a command that takes one name: false, said,
// when a switch is not one of `allowed` (upper case, "/P") or there is
// more than one name.
bool OneNameAndSwitches(CommandContext& ctx, const std::string& args, const std::vector<std::string>& allowed,
                        std::string* name, std::vector<std::string>* switches) {
    for (const std::string& w : DosWords(args)) {
        if (w[0] == '/') {
            std::string u = Upper(w);
            if (std::find(allowed.begin(), allowed.end(), u) == allowed.end()) {
                ctx.Complain("Invalid switch - " + u);
                ctx.Fail();
                return false;
            }
            switches->push_back(u);
        } else if (name->empty()) {
            *name = w;
        } else {
            ctx.Complain("Too many parameters - " + w);
            ctx.Fail();
            return false;
        }
    }
    if (name->empty()) {
        ctx.Complain("Required parameter missing");
        ctx.Fail();
        return false;
    }
    return true;
}

bool Has(const std::vector<std::string>& switches, const char* sw) {
    return std::find(switches.begin(), switches.end(), sw) != switches.end();
}

// The files a name stands for in a directory: the matches of a pattern, or
// a file named as the host spells it (a long name, which no 8.3 pattern
// matches).  Names relative to `dir`, the pattern's directory as typed.
std::vector<std::string> MatchingFiles(const std::string& pattern, const std::string& dir) {
    std::vector<std::string> names;
    FindData fd;
    for (int r = FindFirst(pattern.c_str(), &fd, FA_RDONLY | FA_ARCH); r == 0; r = FindNext(&fd))
        names.push_back(fd.name);
    FindClose(&fd);
    std::string host;
    if (names.empty() && !HasWildcards(pattern) && ResolveDosPath(pattern.c_str(), &host) && IsRegularFile(host))
        names.push_back(pattern.substr(dir.size()));
    return names;
}

}  // namespace

// DEL (ERASE) NAME [/P]: a directory named stands for all its files; "*.*"
// asks first, /P asks for each file.
void CmdDel(CommandContext& ctx, const std::string& args) {
    std::string pattern;
    std::vector<std::string> switches;
    if (!OneNameAndSwitches(ctx, args, {"/P"}, &pattern, &switches)) return;
    bool eachOne = Has(switches, "/P");
    if (pattern.back() == '\\' || pattern.back() == ':')
        pattern += "*.*";
    else if (!HasWildcards(pattern) && IsDirectory(pattern))
        pattern += "\\*.*";
    std::string dir = DirPart(pattern);
    std::string last = Upper(pattern.substr(dir.size()));
    if (!eachOne && (last == "*.*" || last == "????????.???")) {
        ctx.Say("All files in directory will be deleted!\nAre you sure (Y/N)?");
        if (ReadAnswerLine(ctx) != 'Y') return;
    }
    std::vector<std::string> names = MatchingFiles(pattern, dir);
    if (names.empty()) {
        ctx.Complain("File not found");
        ctx.Fail();
        return;
    }
    for (const std::string& n : names) {
        std::string path = dir + n;
        if (eachOne) {
            ctx.Say(FullDosPath(path) + ",    Delete (Y/N)?");
            if (ReadAnswerKey(ctx, "YN") != 'Y') continue;
        }
        if (RemoveFile(path.c_str()) != 0) {
            ctx.Complain("Access denied - " + Upper(path));
            ctx.Fail();
        }
    }
}

// REN (RENAME) FROM TO: the new name has no directory of its own; its
// wildcards take the characters of each old name ("ren *.TXT *.BAK").
void CmdRen(CommandContext& ctx, const std::string& args) {
    std::vector<std::string> words = DosWords(args);
    for (const std::string& w : words)
        if (w[0] == '/') {
            ctx.Complain("Invalid switch - " + Upper(w));
            ctx.Fail();
            return;
        }
    if (words.size() < 2) {
        ctx.Complain("Required parameter missing");
        ctx.Fail();
        return;
    }
    if (words.size() > 2) {
        ctx.Complain("Too many parameters - " + words[2]);
        ctx.Fail();
        return;
    }
    const std::string& from = words[0];
    const std::string& to = words[1];
    if (to.find_first_of("\\:") != std::string::npos) {
        ctx.Complain("Invalid parameter - " + to);
        ctx.Fail();
        return;
    }
    std::string dir = DirPart(from);
    std::vector<std::string> names = MatchingFiles(from, dir);
    bool failed = names.empty();
    for (const std::string& n : names) {
        std::string name = HasWildcards(to) ? NameFromTemplate(to, n) : to;
        if (!CutToDosName(&name) || RenameFile((dir + n).c_str(), (dir + name).c_str()) != 0) failed = true;
    }
    if (failed) {
        ctx.Complain("Duplicate file name or file not found");
        ctx.Fail();
    }
}

namespace {

void MakeOrRemoveDir(CommandContext& ctx, const std::string& args, bool make) {
    std::string path;
    std::vector<std::string> switches;
    if (!OneNameAndSwitches(ctx, args, {}, &path, &switches)) return;
    while (path.size() > 1 && path.back() == '\\' && !(path.size() == 3 && path[1] == ':')) path.pop_back();
    // A new directory's name is cut to 8.3, as DOS cuts it.
    if (make && (!CutToDosName(&path) || MkDir(path.c_str()) != 0)) {
        ctx.Complain("Unable to create directory");
        ctx.Fail();
    } else if (!make && RmDir(path.c_str()) != 0) {
        ctx.Complain("Invalid path, not directory,\nor directory not empty");
        ctx.Fail();
    }
}

}  // namespace

void CmdMd(CommandContext& ctx, const std::string& args) { MakeOrRemoveDir(ctx, args, true); }

void CmdRd(CommandContext& ctx, const std::string& args) { MakeOrRemoveDir(ctx, args, false); }
