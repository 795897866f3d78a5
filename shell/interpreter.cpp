#include "shell/interpreter.h"

#include <cctype>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/dosfile.h"
#include "shell/hostproc.h"
#include "shell/interrupt.h"

extern char** environ;

namespace {

// Batch files call each other; a file that calls itself without end must
// not take the interpreter's stack with it.
constexpr int kMaxBatchDepth = 60;
// "if" and "call" in front of a command, one after the other on one line.
constexpr int kMaxCommandNesting = 64;

bool IsRegularFile(const std::string& hostPath) {
    struct stat st;
    return stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string Extension(const std::string& file) {
    size_t dot = file.rfind('.');
    return dot == std::string::npos ? "" : Upper(file.substr(dot));
}

std::string StripQuotes(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '"') out += c;
    return out;
}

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

bool LoadText(const std::string& hostPath, std::string* text) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    size_t eof = text->find('\x1a');               // Ctrl-Z ends a DOS text file
    if (eof != std::string::npos) text->resize(eof);
    return true;
}

bool NextLine(const std::string& text, size_t* offset, std::string* line) {
    if (*offset >= text.size()) return false;
    size_t end = text.find('\n', *offset);
    if (end == std::string::npos) end = text.size();
    *line = text.substr(*offset, end - *offset);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    *offset = end < text.size() ? end + 1 : end;
    return true;
}

// An argument for a host program.  A DOS path with its drive
// ("C:\AUTOEXEC.BAT", "d:\notes\") becomes the host path of that file, so
// that "VIEW C:\AUTOEXEC.BAT" opens it; the last name need not exist yet.
// Anything else, and a DOS path whose directories are not there, reaches
// the program as written.
std::string HostArgument(const std::string& arg) {
    bool dosPath = arg.size() >= 3 && std::isalpha(static_cast<unsigned char>(arg[0])) && arg[1] == ':' &&
                   arg[2] == '\\';
    std::string host;
    if (!dosPath || !DriveMapped(std::toupper(static_cast<unsigned char>(arg[0])) - 'A') ||
        !ResolveDosPath(arg.c_str(), &host))
        return arg;
    return host;
}

}  // namespace

Interpreter::Interpreter(Output& out, Output& err, Input& in)
    : out_(&out), err_(&err), in_(&in), consoleOut_(out), consoleIn_(in) {
    for (char** e = environ; e && *e; ++e) {
        std::string entry = *e;
        size_t eq = entry.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        std::string name = entry.substr(0, eq), value = entry.substr(eq + 1);
        if (name == "PATH")
            hostPath_ = value;
        else
            env_.emplace_back(name, value);
    }
}

bool Interpreter::GetVar(const std::string& name, std::string* value) const {
    for (const auto& [n, v] : env_)
        if (IEquals(n, name)) {
            *value = v;
            return true;
        }
    return false;
}

void Interpreter::SetVar(const std::string& name, const std::string& value) {
    for (auto it = env_.begin(); it != env_.end(); ++it)
        if (IEquals(it->first, name)) {
            if (value.empty())
                env_.erase(it);
            else
                *it = {Upper(name), value};
            return;
        }
    if (!value.empty()) env_.emplace_back(Upper(name), value);
}

std::vector<std::string> Interpreter::ChildEnvironment() const {
    std::vector<std::string> env;
    for (const auto& [n, v] : env_)
        if (!IEquals(n, "PATH")) env.push_back(n + "=" + v);
    if (!hostPath_.empty()) env.push_back("PATH=" + hostPath_);
    return env;
}

std::string Interpreter::Prompt() const {
    char dir[256];
    if (GetCurDir(0, dir, sizeof dir) != 0) return ">";
    return std::string(dir) + ">";
}

// Taken from the drive's own record, not by resolving the DOS name again:
// a DOS path of 82 characters or more resolves to nothing, and a program
// would then start in the drive's root instead.
std::string Interpreter::CurrentHostDir() const { return CurDirHostPath(0); }

// ---------------------------------------------------------------- lines

int Interpreter::RunLine(const std::string& line) {
    VarLookup lookup = [this](const std::string& n, std::string* v) { return GetVar(n, v); };
    std::string text = TrimLeft(SubstitutePrompt(line, lookup));
    if (!text.empty() && text[0] == '@') text = TrimLeft(text.substr(1));
    if (!text.empty() && text[0] == ':') return errorLevel_;   // a label means nothing here
    failed_ = false;
    ExecuteLine(text, nullptr);
    return errorLevel_;
}

int Interpreter::RunLines(const std::string& text) {
    size_t offset = 0;
    std::string line;
    while (!exit_ && NextLine(text, &offset, &line)) RunLine(line);
    return errorLevel_;
}

int Interpreter::RunPrompt() {
    while (!exit_) {
        if (!consoleIn_.ShowsPrompt(echo_ ? Prompt() : "") && echo_) Say(Prompt());
        std::string line;
        ClearInterrupt();                           // a Ctrl-C before this line was dealt with
        ReadResult r = consoleIn_.ReadLine(&line);
        if (r == ReadResult::End) {
            Say("\n");
            break;
        }
        if (r == ReadResult::Interrupted) {        // Ctrl-C: a fresh prompt
            Say("\n");
            continue;
        }
        // A Ctrl-C the line editor took while the line was typed is no
        // interrupt of what the line runs.
        ClearInterrupt();
        blankShown_ = false;
        RunLine(line);
        if (echo_ && !exit_ && !blankShown_) Say("\n");
    }
    return errorLevel_;
}

void Interpreter::RunAutoexec() {
    std::string host;
    if (!ResolveDosPath("C:\\AUTOEXEC.BAT", &host) || !IsRegularFile(host)) return;
    Found f{Found::BatchFile, host, "C:\\AUTOEXEC.BAT", ""};
    StartBatch(f, "C:\\AUTOEXEC.BAT", "", nullptr, true);
}

void Interpreter::ExecuteBatchLine(const std::string& raw, Batch* batch) {
    std::string t = TrimLeft(raw);
    if (!t.empty() && t[0] == ':') return;
    VarLookup lookup = [this](const std::string& n, std::string* v) { return GetVar(n, v); };
    std::string line = TrimLeft(SubstituteBatch(raw, batch->params, batch->shift, lookup));
    bool silent = false;
    if (!line.empty() && line[0] == '@') {
        silent = true;
        line = TrimLeft(line.substr(1));
    }
    if (Trim(line).empty()) return;
    if (echo_ && !silent) Say(Prompt() + line + "\n");
    failed_ = false;
    blankShown_ = false;
    ExecuteLine(line, batch);
    // While echo is on, DOS leaves a blank line after every command of a
    // batch file, as it does at the prompt (also after an "@" line).
    if (echo_ && !exit_ && !blankShown_) Say("\n");
    blankShown_ = false;
}

void Interpreter::ExecuteLine(const std::string& line, Batch* batch) {
    std::string word, rest;
    SplitCommand(line, &word, &rest);
    if (IEquals(word, "rem")) return;             // nothing on a remark line counts, not even ">"
    std::vector<std::string> segments = SplitPipes(line);
    if (segments.size() == 1) {
        segments = {};                            // a long line is not kept twice while it runs
        ExecuteSegment(line, batch, *in_, *out_, false);
        return;
    }
    // A pipe as DOS makes one: each command runs to its end with its output
    // in a temporary file, which the next one reads.
    std::unique_ptr<FdInput> prev;
    for (size_t i = 0; i < segments.size() && !exit_; ++i) {
        bool last = i + 1 == segments.size();
        Input& in = prev ? static_cast<Input&>(*prev) : *in_;
        std::unique_ptr<FdOutput> next;
        int tempFd = -1;
        if (!last) {
            const char* dir = getenv("TMPDIR");
            std::string path = std::string(dir && *dir ? dir : "/tmp") + "/harbourne-pipe-XXXXXX";
            tempFd = mkostemp(path.data(), O_CLOEXEC);
            if (tempFd < 0) {
                Complain("Intermediate file error during pipe");
                return;
            }
            unlink(path.c_str());
            next = std::make_unique<FdOutput>(tempFd, false);
        }
        ExecuteSegment(segments[i], batch, in, last ? *out_ : static_cast<Output&>(*next), true);
        if (!last) {
            lseek(tempFd, 0, SEEK_SET);
            prev = std::make_unique<FdInput>(tempFd, true);
        }
    }
}

// The last name of a DOS path as DOS takes it for a file: at most one
// point, none of the characters DOS refuses in a name (wildcards, quotes,
// blanks and the like), the name cut to 8 characters and the extension to
// 3 ("LONGFILENAME.TEXT" is LONGFILE.TEX).  False for a name DOS cannot have.
static bool CutToDosName(std::string* path) {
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

// Opens the file of a redirection: a descriptor, -2 for the console, or -1
// with the message that says why not.
static int OpenRedirection(std::string name, bool write, bool append, std::string* why) {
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

void Interpreter::ExecuteSegment(const std::string& segment, Batch* batch, Input& in, Output& out,
                                 bool piped) {
    Redirections r;
    std::string text = ExtractRedirections(segment, &r);
    // "echo hi > FILE" and "echo hi | sort" mean "hi", not "hi ".
    if (piped || !r.in.empty() || !r.out.empty())
        while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    std::unique_ptr<Input> fileIn;
    std::unique_ptr<FdOutput> fileOut;
    Input* useIn = &in;
    Output* useOut = &out;
    if (!r.in.empty()) {
        std::string why;
        int fd = OpenRedirection(r.in, false, false, &why);
        if (fd == -1) {
            Complain(why);
            failed_ = true;
            return;
        }
        if (fd == -2)
            useIn = &consoleIn_;
        else
            useIn = (fileIn = std::make_unique<FdInput>(fd, true)).get();
    }
    if (!r.out.empty()) {
        std::string why;
        int fd = OpenRedirection(r.out, true, r.append, &why);
        if (fd == -1) {
            Complain(why);
            failed_ = true;
            return;
        }
        if (fd == -2)
            useOut = &consoleOut_;
        else
            useOut = (fileOut = std::make_unique<FdOutput>(fd, true, true)).get();
    }
    Input* savedIn = in_;
    Output* savedOut = out_;
    bool savedRedirected = redirected_;
    in_ = useIn;
    out_ = useOut;
    redirected_ = redirected_ || piped || !r.in.empty() || !r.out.empty();
    ExecuteCommand(text, batch);
    in_ = savedIn;
    out_ = savedOut;
    redirected_ = savedRedirected;
    if (fileOut) ReportWriteFailure(fileOut->Finish(), r.out);
}

// DOS itself says nothing when redirected output does not fit on the disk;
// here the cut file is reported and the errorlevel tells a batch file.
void Interpreter::ReportWriteFailure(int error, const std::string& name) {
    if (error == 0) return;
    if (error == ENOSPC || error == EDQUOT)
        Complain("Insufficient disk space - " + Upper(name));
    else
        Complain("Write failure - " + Upper(name) + ": " + strerror(error));
    errorLevel_ = 1;
    failed_ = true;
}

// "if" and "call" hand the command they carry back here (FollowWith), so
// that "if 1==1 if 1==1 ... echo" runs in a loop rather than a recursion:
// a line of any length nests no deeper on the stack and holds no more than
// a few copies of itself at a time.  The nesting is capped all the same,
// since no line that means anything needs more.
void Interpreter::ExecuteCommand(const std::string& first, Batch* batch) {
    std::string text = first;
    bool viaCall = false;
    for (int nesting = 0;; ++nesting) {
        if (nesting > kMaxCommandNesting) {
            Complain("IF and CALL nested too deeply");
            failed_ = true;
            return;
        }
        std::string word, rest;
        SplitCommand(text, &word, &rest);
        if (word.empty() || exit_) return;
        if (word.size() == 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0])) &&
            Trim(rest).empty()) {
            ChangeDrive(word);
            return;
        }
        followOn_.reset();
        if (!RunInternal(word, rest, batch)) {
            RunExternal(word, rest, batch, viaCall);
            return;
        }
        if (!followOn_) return;
        text = std::move(followOn_->text);
        // "call if ... B" still calls B, as "if ... call B" does.
        viaCall = viaCall || followOn_->viaCall;
        followOn_.reset();
    }
}

void Interpreter::FollowWith(const std::string& text, bool viaCall) { followOn_ = FollowOn{text, viaCall}; }

bool Interpreter::ChangeDrive(const std::string& word) {
    int drive = std::toupper(static_cast<unsigned char>(word[0])) - 'A';
    if (!DriveMapped(drive)) {
        Complain("Invalid drive");
        failed_ = true;
        return false;
    }
    SetDisk(drive);
    return true;
}

// ---------------------------------------------------------------- batch files

bool Interpreter::FileStamp::operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

namespace {

// A file written this recently may be written again without its stamp
// showing it: a second write within the same tick of the file system's
// clock (two seconds on FAT) leaves the same time, and may leave the same
// size.  Such a file is read again at every line, as DOS reads it.
bool RecentlyWritten(const struct stat& st) {
    constexpr time_t kClockTick = 3;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - st.st_mtim.tv_sec < kClockTick;
}

}  // namespace

// The lines of the running batch file as they are on disk now.  DOS reads
// the file again for every line, since a batch file may be rewritten while
// it runs (MENU.BAT is, by the program it starts); reading it whole only
// when it has changed gives the same lines without making a long file cost
// time in the square of its length.
bool Interpreter::LoadBatchLines(Batch* batch) {
    struct stat st;
    if (stat(batch->hostPath.c_str(), &st) != 0) return false;
    FileStamp now{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (batch->linesTrusted && now == batch->stamp) return true;
    std::string text;
    if (!LoadText(batch->hostPath, &text)) return false;
    batch->lines.clear();
    size_t offset = 0;
    std::string line;
    while (NextLine(text, &offset, &line)) batch->lines.push_back(line);
    batch->stamp = now;
    batch->linesTrusted = !RecentlyWritten(st);
    return true;
}

bool Interpreter::ReadBatchLine(Batch* batch, std::string* line) {
    // The place is kept as a line number rather than DOS's byte offset, so
    // that a file written again with other line ends (LF where it had
    // CR LF) still goes on at the right line.
    if (!LoadBatchLines(batch)) {
        Complain("Batch file missing");
        return false;
    }
    if (batch->line >= batch->lines.size()) return false;
    *line = batch->lines[batch->line++];
    return true;
}

void Interpreter::RunBatch(Batch* batch) {
    if (depth_ >= kMaxBatchDepth) {
        Complain("Batch files nested too deeply");
        failed_ = true;
        return;
    }
    ++depth_;
    bool savedRedirected = redirected_;
    redirected_ = false;
    std::string line;
    while (!exit_ && !batch->ended && !TerminateBatchJob() && ReadBatchLine(batch, &line))
        ExecuteBatchLine(line, batch);
    redirected_ = savedRedirected;
    if (--depth_ == 0) terminating_ = false;
}

// Between two lines of a batch file: after a Ctrl-C, ask as DOS does.  Yes
// ends every batch file that is running, the called ones and their callers;
// a Ctrl-C at the question asks again; the end of the input counts as yes,
// since nobody is there to answer.
bool Interpreter::TerminateBatchJob() {
    if (terminating_ || !InterruptPending()) return terminating_;
    for (;;) {
        ClearInterrupt();
        consoleOut_.Write("Terminate batch job (Y/N)? ");
        int fd = consoleIn_.Fd();
        int key = fd >= 0 ? ReadKeyUnlessInterrupted(fd) : consoleIn_.ReadKey();
        if (key == -2) {
            consoleOut_.Write("^C\n");
            continue;
        }
        if (key == 'n' || key == 'N') {
            consoleOut_.Write("N\n");
            return false;
        }
        if (key < 0 || key == 'y' || key == 'Y') {
            consoleOut_.Write(key < 0 ? "\n" : "Y\n");
            terminating_ = true;
            return true;
        }
    }
}

void Interpreter::StartBatch(const Found& found, const std::string& word, const std::string& args,
                             Batch* current, bool viaCall) {
    std::vector<std::string> params = {word};
    for (const std::string& p : SplitParams(args)) params.push_back(p);
    if (current && !viaCall && !redirected_) {
        // Without "call" the new file takes the place of the running one.
        current->hostPath = found.hostPath;
        current->params = params;
        current->shift = 0;
        current->line = 0;
        current->linesTrusted = false;
        return;
    }
    Batch batch;
    batch.hostPath = found.hostPath;
    batch.params = params;
    // DOS goes on with a called file's lines as with the caller's, so the
    // blank line after the "call" comes first, and none after the file.
    if (current && echo_) Say("\n");
    // Each batch file gives back the echo state it found: a called one
    // turning echo off leaves it on in its caller, and at the prompt.
    bool echoBefore = echo_;
    RunBatch(&batch);
    echo_ = echoBefore;
    blankShown_ = true;
}

bool Interpreter::Goto(Batch* batch, const std::string& target) {
    std::string label = Trim(target);
    while (!label.empty() && label[0] == ':') label.erase(0, 1);
    std::string word, rest;
    SplitCommand(label, &word, &rest);
    if (LoadBatchLines(batch)) {
        for (size_t number = 0; number < batch->lines.size(); ++number) {
            std::string t = TrimLeft(batch->lines[number]);
            if (t.empty() || t[0] != ':') continue;
            std::string name, after;
            SplitCommand(t.substr(1), &name, &after);
            if (IEquals(name, word)) {
                batch->line = number + 1;
                return true;
            }
        }
    }
    Complain("Label not found");
    batch->ended = true;
    return false;
}

// ---------------------------------------------------------------- search

bool Interpreter::SearchDosDir(const std::string& dir, const std::string& file, Found* found) const {
    std::string prefix = dir;
    if (!prefix.empty() && prefix.back() != '\\' && prefix.back() != ':') prefix += '\\';
    std::vector<std::string> names;
    if (file.find('.') != std::string::npos)
        names = {file};
    else
        names = {file + ".COM", file + ".EXE", file + ".BAT", file};
    for (const std::string& name : names) {
        std::string host, full;
        std::string dos = prefix + name;
        if (!ResolveDosPath(dos.c_str(), &host, &full) || !IsRegularFile(host)) continue;
        found->hostPath = host;
        found->dosPath = full;
        DosFileKind dosKind = ClassifyDosFile(host, name);
        if (Extension(name) == ".BAT") {
            found->kind = Found::BatchFile;
        } else if (dosKind != DosFileKind::NotDos) {
            found->kind = dosKind == DosFileKind::Program ? Found::DosProgram : Found::NotRunnable;
            found->reason = "it is a DOS program, which DOS starts only as a .EXE or .COM file";
        } else {
            found->reason = WhyNotRunnable(host);
            found->kind = found->reason.empty() ? Found::HostProgram : Found::NotRunnable;
        }
        return true;
    }
    return false;
}

bool Interpreter::SearchHostPath(const std::string& name, Found* found) const {
    if (name.find('/') != std::string::npos) {
        // A host path typed as it is: absolute, or from the current directory.
        std::string host = name[0] == '/' ? name : CurrentHostDir() + "/" + name;
        if (!IsHostExecutable(host)) return false;
        *found = {Found::HostPathProgram, host, name, ""};
        return true;
    }
    std::stringstream dirs(hostPath_);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        for (const std::string& n : {name, Lower(name)}) {
            std::string host = dir + "/" + n;
            if (IsHostExecutable(host)) {
                *found = {Found::HostPathProgram, host, n, ""};
                return true;
            }
        }
    }
    return false;
}

bool Interpreter::Search(const std::string& typed, Found* found) const {
    std::string name = StripQuotes(typed);
    if (name.empty()) return false;
    if (name.find('/') != std::string::npos) return SearchHostPath(name, found);
    size_t cut = name.find_last_of("\\:");
    if (cut != std::string::npos) {
        std::string file = name.substr(cut + 1);
        return !file.empty() && SearchDosDir(name.substr(0, cut + 1), file, found);
    }
    if (SearchDosDir("", name, found)) return true;
    std::string path;
    if (GetVar("PATH", &path)) {
        std::stringstream dirs(path);
        std::string dir;
        while (std::getline(dirs, dir, ';')) {
            dir = Trim(dir);
            if (!dir.empty() && SearchDosDir(dir, name, found)) return true;
        }
    }
    return SearchHostPath(name, found);
}

void Interpreter::RunExternal(const std::string& word, const std::string& args, Batch* batch, bool viaCall) {
    Found found{};
    startFailed_ = true;
    if (!Search(word, &found)) {
        Complain("Bad command or file name");
        failed_ = true;
        return;
    }
    switch (found.kind) {
    case Found::BatchFile:
        StartBatch(found, word, args, batch, viaCall);
        startFailed_ = false;
        return;
    case Found::DosProgram:
        startFailed_ = !RunDos(found, args);
        return;
    case Found::NotRunnable:
        Complain("Cannot run " + found.dosPath + ": " + found.reason);
        failed_ = true;
        return;
    case Found::HostProgram:
    case Found::HostPathProgram: {
        HostLaunch launch;
        launch.exe = found.hostPath;
        // Programs that act on their own name (a link to vim named "view")
        // or look for files beside themselves need the file they were
        // started from, as a host shell gives it.
        launch.argv = {found.hostPath};
        launch.name = found.dosPath;
        for (const std::string& a : SplitHostArgs(args)) launch.argv.push_back(HostArgument(a));
        launch.cwd = CurrentHostDir();
        launch.env = ChildEnvironment();
        // Host programs trust PWD to be their working directory.
        std::erase_if(launch.env, [](const std::string& e) { return e.rfind("PWD=", 0) == 0; });
        launch.env.push_back("PWD=" + launch.cwd);
        int code = RunHostProgram(launch, *in_, *out_, *err_);
        // A Ctrl-C that ended the program stops the batch file around it too
        // (it is asked about at its next line).
        if (code != 128 + SIGINT) ForgetTerminalInterrupt();
        startFailed_ = code < 0;
        if (code < 0)
            failed_ = true;
        else
            errorLevel_ = code;
        return;
    }
    }
}
