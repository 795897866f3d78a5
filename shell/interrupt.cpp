#include "shell/interrupt.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <unistd.h>

#include "platform/clock.h"
#include "shell/io.h"

namespace {

volatile sig_atomic_t g_fromTerminal = 0;
volatile sig_atomic_t g_sent = 0;

// si_code is positive when the kernel raised the signal (the terminal's
// Ctrl-C), 0 or below when a process sent it.
void OnInterrupt(int, siginfo_t* info, void*) {
    if (info != nullptr && info->si_code <= 0)
        g_sent = 1;
    else
        g_fromTerminal = 1;
}

}  // namespace

void InstallInterruptHandler() {
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = OnInterrupt;
    sa.sa_flags = SA_SIGINFO;                   // no SA_RESTART: reads return EINTR
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
}

bool InterruptPending() { return g_fromTerminal != 0 || g_sent != 0; }

void ClearInterrupt() {
    g_fromTerminal = 0;
    g_sent = 0;
}

void ForgetTerminalInterrupt() { g_fromTerminal = 0; }

// The wait is cut into pieces of a second at most, each measured against
// the clock again, so that a clock that tests replace is followed too.
int ReadKeyUnlessInterrupted(int fd, long long deadlineMs) {
    KeyByKey keys(fd);
    // SIGINT stays blocked except inside ppoll, so that one arriving
    // between the look at the flag and the wait still ends the wait.
    sigset_t block, old;
    sigemptyset(&block);
    sigaddset(&block, SIGINT);
    sigprocmask(SIG_BLOCK, &block, &old);
    sigset_t during = old;
    sigdelset(&during, SIGINT);
    int key = -2;
    while (!InterruptPending()) {
        long long left = std::min(deadlineMs - MillisNow(), 1000LL);
        if (left <= 0) {
            key = kNoKeyYet;
            break;
        }
        timespec piece{static_cast<time_t>(left / 1000), static_cast<long>(left % 1000) * 1000000L};
        pollfd p{fd, POLLIN, 0};
        int r = ppoll(&p, 1, &piece, &during);
        if (r == 0 || (r < 0 && errno == EINTR)) continue;
        unsigned char c;
        key = r > 0 && read(fd, &c, 1) == 1 ? c : -1;
        if (key == 0x1B && keys.Terminal()) DropEscapeSequence(fd);
        break;
    }
    sigprocmask(SIG_SETMASK, &old, nullptr);
    return key;
}

bool AskTerminateBatchJob(Output& out, Input& in) {
    for (;;) {
        ClearInterrupt();
        out.Write("Terminate batch job (Y/N)? ");
        int fd = in.Fd();
        int key = fd >= 0 ? ReadKeyUnlessInterrupted(fd) : in.ReadKey();
        if (key == -2) {
            out.Write("^C\n");
            continue;
        }
        if (key == 'n' || key == 'N') {
            out.Write("N\n");
            return false;
        }
        if (key < 0 || key == 'y' || key == 'Y') {
            out.Write(key < 0 ? "\n" : "Y\n");
            return true;
        }
    }
}
