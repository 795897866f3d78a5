// The command interpreter: batch files, internal commands, the command
// search and host programs, over the platform's DOS drives.
//
// One Interpreter is one command interpreter session: its environment, its
// echo state and errorlevel, and the batch files it is running.  The
// current drive and directories are the platform's (process-wide, as they
// are in DOS).  Output and input are injected so that a test can run a
// script from a string and read what it printed.
#pragma once

#include <optional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "shell/io.h"

class Interpreter {
public:
    // The environment starts as a copy of the host's, except PATH: the
    // host's search path is kept apart for host programs, and the DOS PATH
    // starts empty, as on a machine that has not run AUTOEXEC.BAT yet.
    Interpreter(Output& out, Output& err, Input& in);

    // One command line as typed at the prompt.  Returns the errorlevel.
    int RunLine(const std::string& line);
    // Several lines, each as typed at the prompt.
    int RunLines(const std::string& text);
    // The prompt loop: shows the prompt, reads and runs lines until the
    // input ends or "exit".  Returns the errorlevel.
    int RunPrompt();
    // Runs C:\AUTOEXEC.BAT when it is present.
    void RunAutoexec();

    std::string Prompt() const;                 // "C:\BATCH>"
    int ErrorLevel() const { return errorLevel_; }
    void SetErrorLevel(int level) { errorLevel_ = level; }
    bool EchoOn() const { return echo_; }
    bool ExitRequested() const { return exit_; }
    // The last command line could not be carried out at all (not found, a
    // file that is no program): `harbourne COMMAND` then ends with 1.
    bool LastCommandFailed() const { return failed_; }

    bool GetVar(const std::string& name, std::string* value) const;
    void SetVar(const std::string& name, const std::string& value);   // "" removes
    const std::vector<std::pair<std::string, std::string>>& Environment() const { return env_; }
    const std::string& HostPath() const { return hostPath_; }
    void SetHostPath(const std::string& path) { hostPath_ = path; }

    // What a host program gets: the environment, with the host's search
    // path under the name PATH.
    std::vector<std::string> ChildEnvironment() const;

private:
    // What identifies one state of a file on disk: a file replaced (a new
    // inode), rewritten or touched looks different.
    struct FileStamp {
        dev_t dev = 0;
        ino_t ino = 0;
        off_t size = -1;
        timespec mtime{}, ctime{};
        bool operator==(const FileStamp& o) const;
    };
    struct Batch {
        std::string hostPath;                   // the file, wherever the directory moves to
        std::vector<std::string> params;        // %0 and the words after it
        size_t shift = 0;
        size_t line = 0;                        // lines of the file already run
        bool ended = false;
        std::vector<std::string> lines;         // the file as last read
        FileStamp stamp;                        // what it looked like then
        bool linesTrusted = false;              // unchanged stamp means unchanged lines
    };
    struct Found {
        enum Kind { BatchFile, HostProgram, HostPathProgram, DosProgram, NotRunnable } kind;
        std::string hostPath;
        std::string dosPath;                    // argv[0] of a host program
        std::string reason;                     // for NotRunnable
    };

    // Lines
    void ExecuteBatchLine(const std::string& raw, Batch* batch);
    void ExecuteLine(const std::string& line, Batch* batch);
    void ExecuteSegment(const std::string& segment, Batch* batch, Input& in, Output& out, bool piped);
    void ExecuteCommand(const std::string& text, Batch* batch);
    void ReportWriteFailure(int error, const std::string& name);

    // Batch files
    void RunBatch(Batch* batch);
    bool ReadBatchLine(Batch* batch, std::string* line);
    bool LoadBatchLines(Batch* batch);
    void StartBatch(const Found& found, const std::string& word, const std::string& args,
                    Batch* current, bool viaCall);
    bool Goto(Batch* batch, const std::string& label);
    bool TerminateBatchJob();

    // Search and host programs
    bool Search(const std::string& name, Found* found) const;
    bool SearchDosDir(const std::string& dir, const std::string& file, Found* found) const;
    bool SearchHostPath(const std::string& name, Found* found) const;
    void RunExternal(const std::string& word, const std::string& args, Batch* batch, bool viaCall);
    bool RunDos(const Found& found, const std::string& args);    // dosrun.cpp; false: not run
    std::string CurrentHostDir() const;

    // Internal commands (builtins.cpp)
    bool RunInternal(const std::string& word, const std::string& args, Batch* batch);
    void CmdEcho(const std::string& args);
    void CmdSet(const std::string& args);
    void CmdPath(const std::string& args);
    void CmdCd(const std::string& args);
    void CmdIf(const std::string& args);
    void CmdPause();
    void CmdExit(const std::string& args);
    void CmdDir(const std::string& args);
    void CmdType(const std::string& args);
    void CmdDel(const std::string& args);
    void CmdMkDir(const std::string& args, bool make);
    void CmdCall(const std::string& args);
    // The command that "if" or "call" carries, for ExecuteCommand to run next.
    void FollowWith(const std::string& text, bool viaCall);
    bool ChangeDrive(const std::string& word);
    bool Exists(const std::string& pattern) const;

    void Say(const std::string& text) { out_->Write(text); }
    void Complain(const std::string& text) { err_->Write(text + "\n"); }

    Output* out_;                               // where commands write now
    Output* err_;                               // messages of the interpreter itself
    Input* in_;                                 // where commands read now
    Output& consoleOut_;
    Input& consoleIn_;
    std::vector<std::pair<std::string, std::string>> env_;
    std::string hostPath_;
    bool echo_ = true;
    bool exit_ = false;
    bool failed_ = false;
    // The last program or batch file named on a command line could not be
    // started (not found, no program, exec refused); what "if not started"
    // tests.  A batch file that started counts as started, whatever its own
    // lines then did.
    bool startFailed_ = false;
    bool redirected_ = false;                   // the command at hand has a redirection or pipe
    bool blankShown_ = false;                   // a batch file run by it took the place of its blank line
    int errorLevel_ = 0;
    int depth_ = 0;
    struct FollowOn {
        std::string text;
        bool viaCall;
    };
    std::optional<FollowOn> followOn_;
    bool terminating_ = false;                  // "Terminate batch job" was answered yes                             // batch files running, one inside the other
};
