// The command interpreter: command lines, redirections and pipes, batch
// files, and the programs the command search finds, over the platform's DOS
// drives.  The built-in commands are looked up in the table of commands.h
// and reach the interpreter only through CommandContext (command.h).
//
// One Interpreter is one command interpreter session: its environment, its
// echo state and errorlevel, and the batch files it is running.  The
// current drive and directories are the platform's (process-wide, as they
// are in DOS).  Output and input are injected so that a test can run a
// script from a string and read what it printed.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/batchfile.h"
#include "shell/io.h"
#include "shell/search.h"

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
    // For one command given on harbourne's command line: the DOS PATH that
    // C:\AUTOEXEC.BAT sets for the prompt, from its lines that set PATH, in
    // order; nothing else of it runs, so that the command finds what it
    // would find at the prompt.
    void TakePathFromAutoexec();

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
    class Context;                              // what a built-in command sees of it

    // Lines
    void ExecuteBatchLine(const std::string& raw, BatchFile* batch);
    void ExecuteLine(const std::string& line, BatchFile* batch);
    void ExecuteSegment(const std::string& segment, BatchFile* batch, Input& in, Output& out, bool piped);
    void ExecuteCommand(const std::string& text, BatchFile* batch);
    void ReportWriteFailure(int error, const std::string& name);

    // Batch files
    void RunBatch(BatchFile* batch);
    bool ReadBatchLine(BatchFile* batch, std::string* line);
    void StartBatch(const Found& found, const std::string& word, const std::string& args,
                    BatchFile* current, bool viaCall);
    bool Goto(BatchFile* batch, const std::string& label);
    bool TerminateBatchJob();

    // Commands that are no built-in command
    void RunExternal(const std::string& word, const std::string& args, BatchFile* batch, bool viaCall);
    bool RunDos(const Found& found, const std::string& args);    // false: not run
    std::string CurrentHostDir() const;

    // The command that "if" or "call" carries, for ExecuteCommand to run next.
    void FollowWith(const std::string& text, bool viaCall);
    // A command run at once by a built-in command (FOR's); see command.h.
    bool RunCommandNow(const std::string& text, BatchFile* batch);
    bool ShowUsage(const std::string& name, const std::string& args);
    bool ChangeDrive(const std::string& word);
    void SetConsoleNul(bool nul);               // CTTY

    void Say(const std::string& text) { out_->Write(text); }
    void Complain(const std::string& text) { err_->Write(text + "\n"); }

    // The console: the output, error output and input the interpreter was
    // given, or NUL after "ctty nul".
    Output& ttyOut_;
    Output& ttyErr_;
    Input& ttyIn_;
    RoutedOutput consoleOut_;
    RoutedOutput consoleErr_;
    RoutedInput consoleIn_;
    std::unique_ptr<FdOutput> nulOut_;
    std::unique_ptr<FdInput> nulIn_;
    Output* out_;                               // where commands write now
    Output* err_;                               // messages of the interpreter itself
    Input* in_;                                 // where commands read now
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
    int depth_ = 0;                             // batch files running, one inside the other
    struct FollowOn {
        std::string text;
        bool viaCall;
    };
    std::optional<FollowOn> followOn_;
    bool terminating_ = false;                  // "Terminate batch job" was answered yes
    unsigned batchMoves_ = 0;                   // jumps to a label, files taking another's place
    bool breakOn_ = false;                      // BREAK
    bool verifyOn_ = false;                     // VERIFY
};
