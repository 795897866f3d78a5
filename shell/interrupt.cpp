#include "shell/interrupt.h"

#include <csignal>
#include <cstring>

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
