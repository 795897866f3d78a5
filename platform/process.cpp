// Process start and end, standard output, and the choice of backend.
#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backendchoice.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/headless.h"
#include "platform/internal.h"

// The backend needs no choosing: CurrentBackend() is the headless one when
// a test set it up, else the terminal, which takes the screen over (and
// installs its exit and signal handlers) when the console comes into use.
void PlatformStart(int, char**) { LoadDriveTable(); }

int StdPrintf(const char* fmt, ...) {
    std::string text;
    va_list ap;
    va_start(ap, fmt);
    bool ok = FormatText(&text, fmt, ap);
    va_end(ap);
    if (!ok) return -1;
    int n = (int)text.size();
    if (ConsoleInUse()) {
        ConsoleTtyWrite(text.data(), n);
        AppendScreenStdoutLog(text.data(), n);
    } else {
        CurrentBackend()->Write(text.data(), n);
    }
    return n;
}

// Restore repeats the screen's standard output on the terminal (the
// terminal backend does that); headless tests see the exit as an exception.
void ExitProgram(int code) {
    PresentScreen();
    CurrentBackend()->Restore();
    if (headless::Active()) throw ProgramExit{code};
    std::fflush(stdout);
    std::exit(code);
}

long ParentProcessId() { return static_cast<long>(getppid()); }

// A process that exists but belongs to another user answers EPERM: it
// still runs.
int ProcessRunning(long pid) {
    if (pid <= 0 || pid != static_cast<long>(static_cast<pid_t>(pid))) return 0;
    return kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH ? 1 : 0;
}

void GetHostName(char* buf, int size) {
    if (size <= 0) return;
    char name[256] = "";
    if (gethostname(name, sizeof name - 1) != 0) name[0] = '\0';
    snprintf(buf, static_cast<size_t>(size), "%s", name);
}
