// harbourne: the DOS command interpreter of the system.
//
//   harbourne                 runs C:\AUTOEXEC.BAT, then the prompt
//   harbourne COMMAND ARGS    runs that one command and ends with its errorlevel
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/drives.h"
#include "shell/interpreter.h"
#include "shell/interrupt.h"
#include "shell/io.h"
#include "shell/lineedit.h"
#include "shell/session.h"
#include "shell/setup.h"
#include "shell/usage.h"

// Drive C: defaults to a directory below HOME (or XDG_DATA_HOME); say so
// when that is what is missing.
static std::string NoDriveMessage() {
    const char* home = getenv("HOME");
    const char* xdg = getenv("XDG_DATA_HOME");
    bool noDefault = (home == nullptr || home[0] != '/') && (xdg == nullptr || xdg[0] != '/');
    return std::string("Harbourne: no drive is mapped") +
           (noDefault ? " (HOME is not set, so drive C: has no default directory)" : "") +
           "; set HARBOURNE_DRIVES, e.g. C=/home/you/dos/c";
}

static std::string SelfPath(const char* argv0) {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) return std::string(buf, static_cast<size_t>(n));
    return argv0;
}

int main(int argc, char** argv) {
    if (argc == 2 && AsksForHelp(argv[1])) {
        FdOutput(1).Write(HelpText(SelfPath(argv[0])));
        return 0;
    }
    if (argc == 2 && strcmp(argv[1], "--version") == 0) {
        FdOutput(1).Write(VersionText());
        return 0;
    }
    // Ctrl-C must not end the interpreter: at the prompt it breaks off the
    // line being typed, in a batch file it asks whether to stop it.  A
    // handler (rather than SIG_IGN) makes a blocked read return; programs
    // started get the default back at exec.
    InstallInterruptHandler();
    signal(SIGQUIT, SIG_IGN);

    LoadDriveTable();
    FdOutput out(1), err(2);
    for (const std::string& problem : DriveTableProblems()) err.Write(problem + "\n");
    // Lines typed at the prompt on a terminal are edited and remembered;
    // anything else (a pipe, a file, the one-command form) is read as it comes.
    std::unique_ptr<Input> in;
    if (argc == 1 && isatty(0) && isatty(1)) in = std::make_unique<LineEditor>(LineEditor::DefaultHistoryFile());
    else in = std::make_unique<FdInput>(0);
    Interpreter shell(out, err, *in);
    // A session of its own, even when started from inside another one.
    shell.SetVar("HBSESSION", NewSessionName());
    // Without a drive there is no current directory for any command: the
    // one-command form ends on this one line, the prompt says it and goes on.
    if (NumLogicalDrives() == 0) {
        err.Write(NoDriveMessage() + "\n");
        if (argc > 1) return 1;
    }

    // The first start sets drive C: up.  The one-command form does so only
    // on the default drive C:, the system's own directory, so that
    // "harbourne MENU /R" works on a new machine; a drive the user mapped is
    // left as it is by a command run on it.
    if ((argc == 1 || !getenv("HARBOURNE_DRIVES")) && NeedsFirstSetup()) out.Write(FirstStartSetup(SelfPath(argv[0])));
    RenewSystemLinks(SelfPath(argv[0]));

    if (argc > 1) {
        std::string line;
        for (int i = 1; i < argc; ++i) line += (i > 1 ? " " : "") + std::string(argv[i]);
        shell.TakePathFromAutoexec();
        shell.RunLine(line);
        return shell.LastCommandFailed() ? 1 : shell.ErrorLevel();
    }
    shell.RunAutoexec();
    if (!shell.ExitRequested()) shell.RunPrompt();
    return shell.ErrorLevel();
}
