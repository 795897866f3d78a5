// The command interpreter's own work: the environment, the console,
// command lines with their redirections and pipes, the hand-over to a
// built-in command, and the programs the command search finds (host
// programs, and DOS programs in DOSBox).  Its batch files are batchrun.cpp's.
#include "shell/interpreter.h"

#include <cctype>
#include <csignal>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/cmdusage.h"
#include "shell/commands.h"
#include "shell/dosprog.h"
#include "shell/hostproc.h"
#include "shell/interrupt.h"
#include "shell/promptcodes.h"
#include "shell/redirect.h"

extern char** environ;

namespace {

// "if" and "call" in front of a command, one after the other on one line.
constexpr int kMaxCommandNesting = 64;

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
    : ttyOut_(out),
      ttyErr_(err),
      ttyIn_(in),
      consoleOut_(out),
      consoleErr_(err),
      consoleIn_(in),
      out_(&consoleOut_),
      err_(&consoleErr_),
      in_(&consoleIn_) {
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
    std::string promptText;
    return ExpandPrompt(GetVar("PROMPT", &promptText) ? promptText : "$P$G");
}

// Taken from the drive's own record, not by resolving the DOS name again:
// a DOS path of 82 characters or more resolves to nothing, and a program
// would then start in the drive's root instead.
std::string Interpreter::CurrentHostDir() const { return CurDirHostPath(0); }

// ---------------------------------------------------------------- lines

void Interpreter::ExecuteBatchLine(const std::string& raw, BatchFile* batch) {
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

void Interpreter::ExecuteLine(const std::string& line, BatchFile* batch) {
    std::string word, rest;
    SplitCommand(line, &word, &rest);
    if (IEquals(word, "rem")) {                   // nothing on a remark line counts, not even ">"
        ShowUsage("rem", rest);                   // but "/?" does, as in DOS
        return;
    }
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


void Interpreter::ExecuteSegment(const std::string& segment, BatchFile* batch, Input& in, Output& out,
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
        if (fd == -2)                             // CON is the terminal, whatever CTTY made the console
            useIn = &ttyIn_;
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
            useOut = &ttyOut_;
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

// ---------------------------------------------------------------- built-in commands

// The interpreter as one built-in command sees it: the output and input of
// the command at hand, and the batch file it runs in (none at the prompt).
class Interpreter::Context final : public CommandContext {
public:
    Context(Interpreter& shell, BatchFile* batch) : shell_(shell), batch_(batch) {}

    Output& Out() override { return *shell_.out_; }
    Input& In() override { return *shell_.in_; }
    Input& Keyboard() override { return shell_.consoleIn_; }
    void Complain(const std::string& text) override { shell_.Complain(text); }
    void Fail() override { shell_.failed_ = true; }

    bool GetVar(const std::string& name, std::string* value) const override { return shell_.GetVar(name, value); }
    void SetVar(const std::string& name, const std::string& value) override { shell_.SetVar(name, value); }
    const std::vector<std::pair<std::string, std::string>>& Environment() const override { return shell_.env_; }

    bool EchoOn() const override { return shell_.echo_; }
    void SetEcho(bool on) override { shell_.echo_ = on; }
    int ErrorLevel() const override { return shell_.errorLevel_; }
    void SetErrorLevel(int level) override { shell_.errorLevel_ = level; }
    bool LastStarted() const override { return !shell_.startFailed_; }
    void RequestExit() override { shell_.exit_ = true; }

    bool InBatch() const override { return batch_ != nullptr; }
    void Goto(const std::string& label) override {
        if (batch_) shell_.Goto(batch_, label);
    }
    void Shift() override {
        if (batch_) ++batch_->shift;
    }
    void FollowWith(const std::string& text, bool viaCall) override { shell_.FollowWith(text, viaCall); }
    bool RunCommand(const std::string& text) override { return shell_.RunCommandNow(text, batch_); }

    bool SwitchOn(Switch which) const override {
        return which == Switch::Break ? shell_.breakOn_ : shell_.verifyOn_;
    }
    void SetSwitch(Switch which, bool on) override {
        (which == Switch::Break ? shell_.breakOn_ : shell_.verifyOn_) = on;
    }
    void SetConsoleNul(bool nul) override { shell_.SetConsoleNul(nul); }

private:
    Interpreter& shell_;
    BatchFile* batch_;
};

// "if" and "call" hand the command they carry back here (FollowWith), so
// that "if 1==1 if 1==1 ... echo" runs in a loop rather than a recursion:
// a line of any length nests no deeper on the stack and holds no more than
// a few copies of itself at a time.  The nesting is capped all the same,
// since no line that means anything needs more.
void Interpreter::ExecuteCommand(const std::string& first, BatchFile* batch) {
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
        std::string extra;
        const CommandEntry* command = FindCommand(word, &extra);
        if (!command) {
            RunExternal(word, rest, batch, viaCall);
            return;
        }
        if (ShowUsage(command->name, extra + rest)) return;
        Context context(*this, batch);
        command->run(context, extra + rest);
        if (!followOn_) return;
        text = std::move(followOn_->text);
        // "call if ... B" still calls B, as "if ... call B" does.
        viaCall = viaCall || followOn_->viaCall;
        followOn_.reset();
    }
}

// "NAME /?" shows the command's usage instead of running it.  A command
// that DOS ships as a program ends with errorlevel 0 then, as the program
// would; an internal command leaves the errorlevel alone.
bool Interpreter::ShowUsage(const std::string& name, const std::string& args) {
    const char* text = UsageText(name);
    if (!text || !AsksForUsage(name, args)) return false;
    Say(text);
    if (IsDosProgram(name)) errorLevel_ = 0;
    return true;
}

void Interpreter::FollowWith(const std::string& text, bool viaCall) { followOn_ = FollowOn{text, viaCall}; }

bool Interpreter::RunCommandNow(const std::string& text, BatchFile* batch) {
    std::string command = TrimLeft(text);
    if (!command.empty() && command[0] == '@')
        command = TrimLeft(command.substr(1));
    else if (echo_)
        Say("\n" + Prompt() + command + "\n");
    std::optional<FollowOn> saved = std::move(followOn_);
    followOn_.reset();
    unsigned moves = batchMoves_;
    ExecuteCommand(command, batch);
    followOn_ = std::move(saved);
    return !exit_ && moves == batchMoves_ && !(batch && batch->ended);
}

// The console's output, error output and input go to NUL and come from it
// (everything is lost, and what reads gets the end of its input at once),
// or back to the terminal the interpreter was given.
void Interpreter::SetConsoleNul(bool nul) {
    if (nul && !nulOut_) {
        int out = open("/dev/null", O_WRONLY | O_CLOEXEC);
        int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
        nulOut_ = std::make_unique<FdOutput>(out, true);
        nulIn_ = std::make_unique<FdInput>(in, true);
    }
    consoleOut_.RouteTo(nul ? *nulOut_ : ttyOut_);
    consoleErr_.RouteTo(nul ? *nulOut_ : ttyErr_);
    consoleIn_.RouteTo(nul ? static_cast<Input&>(*nulIn_) : ttyIn_);
}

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

// ---------------------------------------------------------------- programs

void Interpreter::RunExternal(const std::string& word, const std::string& args, BatchFile* batch, bool viaCall) {
    Found found{};
    startFailed_ = true;
    std::string dosPath;
    GetVar("PATH", &dosPath);
    if (!SearchCommand(word, dosPath, hostPath_, &found)) {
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

// A DOS program runs in DOSBox, with what it needs to see the same drives,
// directories and environment; its exit code is the errorlevel.
bool Interpreter::RunDos(const Found& found, const std::string& args) {
    DosProgramRun run;
    run.program = found.dosPath;
    run.tail = args;
    GetVar("PATH", &run.dosPath);
    run.hostSearchPath = hostPath_;
    run.env = ChildEnvironment();
    run.hostCwd = CurrentHostDir();
    run.vars = [this](const std::string& n, std::string* v) { return GetVar(n, v); };
    std::string why;
    int code = RunDosProgram(run, *err_, &why);
    if (code >= 0) {
        errorLevel_ = code;
        return true;
    }
    // Not run at all: said in one line, and an errorlevel a batch file can
    // test, as for a program that failed.
    Complain("Cannot run " + found.dosPath + ": " + why);
    errorLevel_ = 1;
    failed_ = true;
    return false;
}
