// Terminal modes and their restoration.  The signal path can only use
// async-signal-safe calls, so everything it writes is fixed in advance.
#include "platform/termrestore.h"

#include <cerrno>
#include <csignal>
#include <termios.h>
#include <unistd.h>

#include "platform/stdoutlog.h"

namespace {

int g_fd = -1;
struct termios g_saved, g_raw;
volatile sig_atomic_t g_taken = 0;
volatile sig_atomic_t g_presenting = 0;

char g_signalReset[128] = "\x1b[0m\x1b[?25h\r\n";
void (*g_onContinue)() = nullptr;

const int kTerminating[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
const int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[NSIG];

void WriteAll(const char* data, size_t len) {
    while (len > 0) {
        ssize_t n = write(1, data, len);
        if (n <= 0) return;
        data += n;
        len -= static_cast<size_t>(n);
    }
}

void WriteResetSequence() {
    size_t len = 0;
    while (g_signalReset[len]) len++;
    WriteAll(g_signalReset, len);
}

void OnFatalSignal(int sig) {
    if (g_presenting) {
        g_presenting = 0;
        WriteResetSequence();
        size_t len = 0;
        const char* log = ScreenStdoutLog();
        len = 0;
        while (log && log[len] && len < 65536) len++;
        if (log) WriteAll(log, len);
    }
    GiveTerminalBack();
    // Terminating signals die the default way; faults go on to whatever
    // handled them before (a sanitizer's report, or the default).
    bool fault = false;
    for (int f : kFaults) fault = fault || f == sig;
    if (fault) sigaction(sig, &g_previous[sig], nullptr);
    else signal(sig, SIG_DFL);
    raise(sig);
}

void Install(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, &g_previous[sig]);
}

// Stopped (SIGTSTP): the shell that takes the terminal over must find it
// as it gave it, so it is given back before the stop; on continuing it is
// taken again and the screen is drawn anew (the shell wrote over it).  In
// an orphaned process group the stop does not happen and the program just
// goes on, redrawn.
void OnStop(int sig) {
    int savedErrno = errno;
    bool taken = g_taken;
    if (taken) {
        if (g_presenting) WriteResetSequence();
        GiveTerminalBack();
    }
    signal(sig, SIG_DFL);
    sigset_t mask;
    sigemptyset(&mask);
    sigaddset(&mask, sig);
    sigprocmask(SIG_UNBLOCK, &mask, nullptr);
    raise(sig);
    // Continued.
    Install(sig, OnStop);
    if (taken && tcsetattr(g_fd, TCSANOW, &g_raw) == 0) g_taken = 1;
    if (taken && g_onContinue) g_onContinue();
    errno = savedErrno;
}

}  // namespace}  // namespace

bool TakeTerminal(int fd) {
    struct termios raw;
    if (g_taken || tcgetattr(fd, &raw) != 0) return g_taken;
    g_saved = raw;
    raw.c_iflag &= ~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT);
    raw.c_lflag &= ~(ICANON | ECHO | ECHONL | IEXTEN);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // The suspend key (Ctrl-Z) stays the terminal's: it stops the program
    // as SIGTSTP does, and OnStop gives the terminal back first.
    // TCSANOW keeps keys typed ahead of the program's start, as DOS does.
    if (tcsetattr(fd, TCSANOW, &raw) != 0) return false;
    g_raw = raw;
    g_fd = fd;
    g_taken = 1;
    return true;
}

void GiveTerminalBack() {
    if (!g_taken) return;
    g_taken = 0;
    tcsetattr(g_fd, TCSANOW, &g_saved);
}

bool TerminalTaken() { return g_taken != 0; }

void SetPresenting(bool on) { g_presenting = on; }

void SetSignalResetSequence(const char* seq) {
    size_t i = 0;
    for (; seq[i] && i + 1 < sizeof g_signalReset; i++) g_signalReset[i] = seq[i];
    g_signalReset[i] = '\0';
}

void InstallRestoreHandlers() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int sig : kTerminating) Install(sig, OnFatalSignal);
    for (int sig : kFaults) Install(sig, OnFatalSignal);
    Install(SIGTSTP, OnStop);
}

void SetContinueHandler(void (*fn)()) { g_onContinue = fn; }
