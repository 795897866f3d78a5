// The internal commands of the interpreter.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drives.h"
#include "platform/files.h"
#include "shell/cmdline.h"
#include "shell/interpreter.h"

namespace {

struct InternalName {
    const char* name;
    const char* joiners;     // characters that may follow the name without a blank: "echo." "cd\"
};

const InternalName kInternals[] = {
    {"echo", ".:/[]+"}, {"rem", ""}, {"set", ""}, {"path", ""}, {"cd", "\\."}, {"chdir", "\\."},
    {"cls", ""}, {"pause", ""}, {"exit", ""}, {"if", ""}, {"goto", ""}, {"call", ""},
    {"shift", ""}, {"ver", ""}, {"dir", "\\./"}, {"type", ""}, {"del", ""}, {"erase", ""},
    {"md", "\\"}, {"mkdir", "\\"}, {"rd", "\\"}, {"rmdir", "\\"},
};

// Which internal command a command word names, and what of the word belongs
// to the arguments ("echo." gives echo and ".").
const char* MatchInternal(const std::string& word, std::string* extra) {
    std::string lw = Lower(word);
    for (const InternalName& in : kInternals) {
        size_t n = strlen(in.name);
        if (lw.compare(0, n, in.name) != 0) continue;
        if (lw.size() == n || strchr(in.joiners, lw[n])) {
            *extra = word.substr(n);
            return in.name;
        }
    }
    return nullptr;
}

bool HasWildcards(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// The directory part of a DOS path, with its backslash or colon.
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

}  // namespace

bool Interpreter::RunInternal(const std::string& word, const std::string& rest, Batch* batch) {
    std::string extra;
    const char* name = MatchInternal(word, &extra);
    if (!name) return false;
    std::string cmd = name, args = extra + rest;
    if (cmd == "echo") CmdEcho(args);
    else if (cmd == "rem") {}
    else if (cmd == "set") CmdSet(args);
    else if (cmd == "path") CmdPath(args);
    else if (cmd == "cd" || cmd == "chdir") CmdCd(args);
    else if (cmd == "cls") Say("\033[H\033[2J");
    else if (cmd == "pause") CmdPause();
    else if (cmd == "exit") CmdExit(args);
    else if (cmd == "if") CmdIf(args);
    else if (cmd == "goto") { if (batch) Goto(batch, args); }
    else if (cmd == "call") CmdCall(args);
    else if (cmd == "shift") { if (batch) ++batch->shift; }
    else if (cmd == "ver") Say("\nHarbourne command interpreter\n\n");
    else if (cmd == "dir") CmdDir(args);
    else if (cmd == "type") CmdType(args);
    else if (cmd == "del" || cmd == "erase") CmdDel(args);
    else if (cmd == "md" || cmd == "mkdir") CmdMkDir(args, true);
    else if (cmd == "rd" || cmd == "rmdir") CmdMkDir(args, false);
    return true;
}

void Interpreter::CmdEcho(const std::string& args) {
    if (Trim(args).empty() && (args.empty() || args[0] == ' ' || args[0] == '\t')) {
        Say(echo_ ? "ECHO is on\n" : "ECHO is off\n");
        return;
    }
    if (args[0] != ' ' && args[0] != '\t') {       // "echo." and its kin: the rest, even nothing
        Say(args.substr(1) + "\n");
        return;
    }
    std::string text = args.substr(1);
    std::string word = Lower(Trim(text));
    if (word == "on")
        echo_ = true;
    else if (word == "off")
        echo_ = false;
    else
        Say(text + "\n");
}

void Interpreter::CmdSet(const std::string& args) {
    std::string t = TrimLeft(args);
    if (Trim(t).empty()) {
        for (const auto& [n, v] : env_) Say(n + "=" + v + "\n");
        return;
    }
    size_t eq = t.find('=');
    std::string name = eq == std::string::npos ? "" : Trim(t.substr(0, eq));
    if (name.empty()) {
        Complain("Syntax error");
        failed_ = true;
        return;
    }
    SetVar(name, t.substr(eq + 1));
}

void Interpreter::CmdPath(const std::string& args) {
    std::string t = Trim(args);
    if (!t.empty() && t[0] == '=') t = Trim(t.substr(1));
    if (t.empty()) {
        std::string path;
        Say(GetVar("PATH", &path) ? "PATH=" + path + "\n" : "No Path\n");
    } else if (t == ";") {
        SetVar("PATH", "");
    } else {
        SetVar("PATH", Upper(t));
    }
}

void Interpreter::CmdCd(const std::string& args) {
    std::string t = Trim(args);
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    char dir[256];
    if (t.empty() || (t.size() == 2 && t[1] == ':')) {
        int drive = t.empty() ? 0 : std::toupper(static_cast<unsigned char>(t[0])) - 'A' + 1;
        if (GetCurDir(drive, dir, sizeof dir) != 0) {
            Complain("Invalid drive");
            failed_ = true;
            return;
        }
        Say(std::string(dir) + "\n");
        return;
    }
    // "cd \GAMES\" names the same directory as "cd \GAMES"; only a root
    // keeps its backslash.
    while (t.size() > 1 && t.back() == '\\' && !(t.size() == 3 && t[1] == ':')) t.pop_back();
    if (ChDir(t.c_str()) != 0) {
        Complain("Invalid directory");
        failed_ = true;
    }
}

// "if [not] errorlevel N", "if [not] exist FILE", "if [not] a==b" and our
// own "if [not] started" (the last program named could be started), then the
// command to run.  Both sides of == are compared exactly, quotes and case
// included.
void Interpreter::CmdIf(const std::string& args) {
    std::string s = TrimLeft(args);
    bool negate = false;
    std::string word = FirstWord(s);
    if (IEquals(word, "not")) {
        negate = true;
        s = TrimLeft(s.substr(3));
    }
    std::string ls = Lower(s);
    auto keyword = [&](const std::string& kw) {
        return ls.compare(0, kw.size(), kw) == 0 &&
               (ls.size() == kw.size() || strchr(" \t=,;", ls[kw.size()]));
    };
    bool condition = false;
    size_t p = 0;
    if (ls.compare(0, 7, "started") == 0 && (ls.size() == 7 || ls[7] == ' ' || ls[7] == '\t')) {
        // Harbourne's own: EXECUTE.BAT keeps a failure to start on the screen.
        p = 7;
        condition = !startFailed_;
    } else if (keyword("errorlevel")) {
        p = 10;
        while (p < s.size() && strchr(" \t=,;", s[p])) ++p;
        size_t digits = p;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
        if (p == digits || p - digits > 6) {
            Complain("Syntax error");
            failed_ = true;
            return;
        }
        condition = errorLevel_ >= std::stoi(s.substr(digits, p - digits));
    } else if (keyword("exist")) {
        p = 5;
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
        size_t start = p;
        bool quoted = false;
        while (p < s.size() && (quoted || (s[p] != ' ' && s[p] != '\t'))) {
            if (s[p] == '"') quoted = !quoted;
            ++p;
        }
        std::string file = s.substr(start, p - start), bare;
        for (char c : file)
            if (c != '"') bare += c;
        condition = Exists(bare);
    } else {
        auto operand = [&](std::string* out) {
            bool quoted = false;
            while (p < s.size()) {
                char c = s[p];
                if (c == '"') quoted = !quoted;
                if (!quoted && (c == ' ' || c == '\t' || s.compare(p, 2, "==") == 0)) break;
                *out += c;
                ++p;
            }
        };
        std::string left, right;
        operand(&left);
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
        if (s.compare(p, 2, "==") != 0) {
            Complain("Syntax error");
            failed_ = true;
            return;
        }
        p += 2;
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
        operand(&right);
        condition = left == right;
    }
    if (condition != negate) FollowWith(s.substr(p), false);
}

bool Interpreter::Exists(const std::string& pattern) const {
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

void Interpreter::CmdPause() {
    Say("Press any key to continue . . .");
    in_->ReadKey();
    Say("\n");
}

void Interpreter::CmdExit(const std::string& args) {
    std::string t = Trim(args);
    if (!t.empty() && t.size() < 6 && t.find_first_not_of("0123456789") == std::string::npos)
        errorLevel_ = std::stoi(t);
    exit_ = true;
}

void Interpreter::CmdCall(const std::string& args) { FollowWith(args, true); }

void Interpreter::CmdDir(const std::string& args) {
    std::string pattern;
    for (const std::string& w : SplitHostArgs(args))
        if (w[0] != '/') pattern = w;                // switches are accepted and ignored
    if (pattern.empty() || pattern.back() == '\\' || pattern.back() == ':')
        pattern += "*.*";
    else if (!HasWildcards(pattern) && IsDirectory(pattern))
        pattern += "\\*.*";
    std::string host, full;
    std::string dir = DirPart(pattern);
    if (!ResolveDosPath((dir.empty() ? "." : dir + ".").c_str(), &host, &full)) {
        Complain("Path not found");
        return;
    }
    if (full.size() > 2 && full.back() == '.') full.pop_back();
    if (full.size() > 3 && full.back() == '\\') full.pop_back();
    Say("\n Directory of " + full + "\n\n");
    FindData fd;
    int files = 0;
    long long bytes = 0;
    for (int r = FindFirst(pattern.c_str(), &fd, FA_DIREC | FA_RDONLY | FA_ARCH); r == 0; r = FindNext(&fd)) {
        std::string n = fd.name, ext;
        size_t dot = n.find('.');
        if (dot != std::string::npos && n != "." && n != "..") {
            ext = n.substr(dot + 1);
            n.resize(dot);
        }
        char line[80];
        if (fd.attrib & FA_DIREC)
            snprintf(line, sizeof line, "%-8s %-3s    <DIR>\n", n.c_str(), ext.c_str());
        else
            snprintf(line, sizeof line, "%-8s %-3s %12lld\n", n.c_str(), ext.c_str(), fd.size);
        Say(line);
        ++files;
        if (!(fd.attrib & FA_DIREC)) bytes += fd.size;
    }
    FindClose(&fd);
    if (files == 0) {
        Say("File not found\n");
        return;
    }
    char line[80];
    snprintf(line, sizeof line, "%9d file(s) %14lld bytes\n", files, bytes);
    Say(line);
}

void Interpreter::CmdType(const std::string& args) {
    std::string name = FirstWord(args);
    if (name.empty()) {
        Complain("Required parameter missing");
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
        Complain("File not found - " + Upper(name));
        failed_ = true;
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
        out_->WriteBytes(bytes.substr(0, eof));
        if (eof != std::string_view::npos) break;
    }
    close(fd);
}

void Interpreter::CmdDel(const std::string& args) {
    std::string pattern = FirstWord(args);
    if (pattern.empty()) {
        Complain("Required parameter missing");
        return;
    }
    if (IsDirectory(pattern)) pattern += "\\*.*";
    std::string dir = DirPart(pattern);
    if (Upper(pattern.substr(dir.size())) == "*.*") {
        Say("All files in directory will be deleted!\nAre you sure (Y/N)?");
        int key = in_->ReadKey();
        Say("\n");
        if (key != 'y' && key != 'Y') return;
    }
    std::vector<std::string> names;
    FindData fd;
    for (int r = FindFirst(pattern.c_str(), &fd, FA_ARCH); r == 0; r = FindNext(&fd)) names.push_back(fd.name);
    FindClose(&fd);
    if (names.empty()) {
        Complain("File not found");
        failed_ = true;
        return;
    }
    for (const std::string& n : names)
        if (RemoveFile((dir + n).c_str()) != 0) {
            Complain("Access denied - " + dir + n);
            failed_ = true;
        }
}

void Interpreter::CmdMkDir(const std::string& args, bool make) {
    std::string path = FirstWord(args);
    if (path.empty()) {
        Complain("Required parameter missing");
        return;
    }
    if (make && MkDir(path.c_str()) != 0) {
        Complain("Unable to create directory");
        failed_ = true;
    } else if (!make && RmDir(path.c_str()) != 0) {
        Complain("Invalid path, not directory,\nor directory not empty");
        failed_ = true;
    }
}
