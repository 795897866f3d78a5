#include "shell/dosprog.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "platform/drives.h"
#include "shell/dosbatch.h"
#include "shell/dosbox.h"
#include "shell/hostproc.h"

namespace {

// The scratch directory of one run: a link per drive and the directory of
// the extra drive that holds the batch file and the exit code.  DOSBox's
// command lines only ever name these paths, which hold no character a DOS
// command line would read as anything but a name.
class Scratch {
public:
    Scratch() {
        std::string base = SafeTempBase();
        std::string tmpl = base + "/harbourne-dosbox-XXXXXX";
        if (mkdtemp(tmpl.data())) dir_ = tmpl;
    }
    ~Scratch() {
        if (dir_.empty()) return;
        for (const std::string& link : links_) unlink(link.c_str());
        for (const char* f : {"/x/RUN.BAT", "/x/RC.TXT", "/dosbox.log"}) unlink((dir_ + f).c_str());
        rmdir((dir_ + "/x").c_str());
        rmdir(dir_.c_str());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    bool Ok() const { return !dir_.empty(); }
    std::string Dir() const { return dir_; }
    // The host directory of a drive under a name of this directory.
    bool Link(char letter, const std::string& target, std::string* at) {
        *at = dir_ + "/" + static_cast<char>(letter - 'A' + 'a');
        if (symlink(target.c_str(), at->c_str()) != 0) return false;
        links_.push_back(*at);
        return true;
    }

private:
    static std::string SafeTempBase() {
        const char* tmp = getenv("TMPDIR");
        std::string base = tmp && *tmp == '/' ? tmp : "/tmp";
        for (char c : base)
            if (!(isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '.' || c == '_' || c == '-'))
                return "/tmp";
        return base;
    }
    std::string dir_;
    std::vector<std::string> links_;
};

// The drive that carries the batch file: the highest letter below Z (which
// is DOSBox's own) that no drive of ours uses.
char ScratchLetter() {
    for (char l = 'Y'; l > 'C'; --l)
        if (!DriveMapped(l - 'A')) return l;
    return 0;
}

std::string LastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty()) last = line;
    }
    return last;
}

// The non-empty pieces of a path between separators.
std::vector<std::string> Pieces(const std::string& path, char sep) {
    std::vector<std::string> out;
    std::istringstream in(path);
    for (std::string p; std::getline(in, p, sep);)
        if (!p.empty()) out.push_back(p);
    return out;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The current directories of the drives but the current one, where they
// are below the root and DOSBox reaches them by the same names; any other
// drive starts at its root there.
std::vector<std::string> OtherDrivesDirs() {
    std::vector<std::string> dirs;
    for (int d = 0; d < 26; ++d) {
        char dir[256];
        if (d == GetDisk() || !DriveMapped(d) || GetCurDir(d + 1, dir, sizeof dir) != 0) continue;
        if (strlen(dir) > 3 && WhyNotReachable(dir).empty()) dirs.push_back(dir);
    }
    return dirs;
}

// The batch file on the scratch drive: every drive mounted through its
// link, the current directories, PATH and the program.
bool WriteBatch(const DosProgramRun& run, Scratch& scratch, char letter, std::string* why) {
    DosboxBatch b;
    for (int d = 0; d < 26; ++d) {
        if (!DriveMapped(d)) continue;
        DosboxBatch::Mount m{static_cast<char>('A' + d), ""};
        if (!scratch.Link(m.letter, DriveHostRoot(d), &m.hostDir)) {
            *why = "cannot prepare DOSBox's drives in " + scratch.Dir() + ": " + strerror(errno);
            return false;
        }
        b.mounts.push_back(m);
    }
    char cwd[256];
    if (GetCurDir(0, cwd, sizeof cwd) != 0) {
        *why = "there is no current directory";
        return false;
    }
    for (const std::string& place : {std::string(cwd), run.program})
        if (std::string reason = WhyNotReachable(place); !reason.empty()) {
            *why = reason;
            return false;
        }
    b.currentDir = cwd;
    b.otherDirs = OtherDrivesDirs();
    b.path = run.dosPath;
    b.program = run.program;
    b.tail = run.tail;
    b.codeFile = std::string(1, letter) + ":\\RC.TXT";
    std::string text = DosboxBatchText(b, why);
    if (text.empty()) return false;
    std::string x = scratch.Dir() + "/x";
    if (mkdir(x.c_str(), 0700) != 0 || !(std::ofstream(x + "/RUN.BAT", std::ios::binary) << text)) {
        *why = "cannot write DOSBox's batch file in " + scratch.Dir();
        return false;
    }
    return true;
}

// The user's settings first; then the scratch drive, and its batch file.
std::vector<std::string> DosboxArguments(const DosProgramRun& run, const Scratch& scratch, char letter) {
    std::vector<std::string> args;
    if (std::string conf = UserDosboxConfig(run.vars); !conf.empty()) args = {"-conf", conf};
    std::string l(1, letter), x = scratch.Dir() + "/x";
    for (const std::string& c : {"mount -u " + l + " >NUL", "mount " + l + " " + x + " >NUL", l + ":\\RUN.BAT"}) {
        args.push_back("-c");
        args.push_back(c);
    }
    args.push_back("-exit");
    return args;
}

}  // namespace

std::string WhyNotReachable(const std::string& dosPath) {
    std::string host;
    if (dosPath.size() < 3 || !ResolveDosPath(dosPath.c_str(), &host)) return "";
    std::string root = DriveHostRoot(toupper(static_cast<unsigned char>(dosPath[0])) - 'A');
    if (host.compare(0, root.size(), root) != 0) return "";
    std::vector<std::string> hostNames = Pieces(host.substr(root.size()), '/');
    std::vector<std::string> dosNames = Pieces(dosPath.substr(2), '\\');
    std::string shown = dosPath.substr(0, 2);
    for (size_t i = 0; i < dosNames.size() && i < hostNames.size(); ++i) {
        shown += "\\" + dosNames[i];
        if (Upper(hostNames[i]) != Upper(dosNames[i]))
            return shown + " is the DOS name of the host name \"" + hostNames[i] +
                   "\", which DOSBox would not give the same name; rename it to an 8.3 name";
    }
    return "";
}

int RunDosProgram(const DosProgramRun& run, Output& note, std::string* why) {
    DosboxCommand dosbox;
    if (!FindDosbox(run.vars, run.hostSearchPath, &dosbox, why)) return -1;
    if (*why = WhyNoDisplay(run.vars); !why->empty()) return -1;
    char letter = ScratchLetter();
    Scratch scratch;
    if (!letter || !scratch.Ok()) {
        *why = letter ? "cannot make a scratch directory for DOSBox" : "no drive letter is left for DOSBox's own";
        return -1;
    }
    HostLaunch launch;
    launch.exe = dosbox.exe;
    launch.argv = dosbox.argv;
    launch.name = dosbox.exe;
    if (!WriteBatch(run, scratch, letter, why)) return -1;
    for (std::string& a : DosboxArguments(run, scratch, letter)) launch.argv.push_back(std::move(a));
    launch.env = run.env;
    launch.cwd = run.hostCwd;

    // DOSBox's own chatter goes to a log, which says what went wrong when
    // it ends without running the program; the keyboard is its window's.
    std::string log = scratch.Dir() + "/dosbox.log";
    int logFd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    FdOutput logOut(logFd, true);
    FdInput nullIn(nullFd, true);
    note.Write(run.program + " is running in the DOSBox window.\n");
    int status = RunHostProgram(launch, nullIn, logOut, logOut);
    if (status < 0) {
        *why = "DOSBox could not be started: " + LastLine(ReadFile(log));
        return -1;
    }
    int code = ReadExitCodeFile(scratch.Dir() + "/x/RC.TXT");
    if (code < 0) {
        std::string said = LastLine(ReadFile(log));
        *why = "DOSBox ended (exit status " + std::to_string(status) + ") before the program did" +
               (said.empty() ? "" : ": " + said);
    }
    return code;
}
