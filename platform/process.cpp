// Process start and end, standard output, and the choice of backend.
#include "platform/process.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend.h"
#include "platform/console.h"
#include "platform/drives.h"
#include "platform/headless.h"
#include "platform/internal.h"

namespace {

Backend* chosenBackend = nullptr;

// What StdPrintf put on the screen since it was last cleared.  Only the
// end of a long report is kept: it is repeated after the terminal is given
// back so that a last message stays readable, not to replay the run.
std::string screenStdoutLog;
enum { LOG_KEEP = 8192 };

void AppendToLog(const char* data, int len) {
    screenStdoutLog.append(data, (size_t)len);
    if (screenStdoutLog.size() <= LOG_KEEP) return;
    size_t cut = screenStdoutLog.size() - LOG_KEEP;
    size_t lineStart = screenStdoutLog.find('\n', cut);
    screenStdoutLog.erase(0, lineStart == std::string::npos ? cut : lineStart + 1);
}

}  // namespace

void SetBackend(Backend* backend) { chosenBackend = backend; }

Backend* CurrentBackend() { return chosenBackend ? chosenBackend : TerminalBackend(); }

const char* ScreenStdoutLog() { return screenStdoutLog.c_str(); }
void ClearScreenStdoutLog() { screenStdoutLog.clear(); }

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
        AppendToLog(text.data(), n);
    } else {
        CurrentBackend()->Write(text.data(), n);
    }
    return n;
}

// Restore repeats the screen's standard output on the terminal (the
// terminal backend does that); headless tests see the exit as an exception.
void ExitProgram(int code) {
    CurrentBackend()->Restore();
    if (headless::Active()) throw ProgramExit{code};
    std::fflush(stdout);
    std::exit(code);
}
