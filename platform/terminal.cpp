// The terminal backend: shows the virtual screen on an ANSI terminal and
// reads keys from it.  Standard input gives the keys, standard output shows
// the frames.  Either may be something else than a terminal (a pipe, a
// file): keys are then read as they come and nothing is presented.  This
// half takes the terminal, places and presents the frames and gives the
// terminal back; terminput.cpp reads what the terminal sends.
//
// The terminal's alternate screen is not used: as on DOS, the last frame
// stays when the program ends and the next program goes on at the cursor.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/terminal_impl.h"
#include "platform/termcaps.h"
#include "platform/termrestore.h"

volatile sig_atomic_t g_terminalResized = 0;
int g_terminalWakePipe[2] = {-1, -1};

long long TerminalNowMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void TerminalWriteAll(int fd, const char* data, size_t len) {
    while (len > 0) {
        ssize_t n = write(fd, data, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        len -= static_cast<size_t>(n);
    }
}

namespace {

// How long Restore waits for the terminal's answer to a question still on
// the way, so that it reaches this program rather than the next one.
constexpr int kAnswerAtExitMs = 1000;

void OnResize(int) {
    int saved = errno;
    g_terminalResized = 1;
    if (g_terminalWakePipe[1] >= 0) {
        ssize_t ignored = write(g_terminalWakePipe[1], "w", 1);
        (void)ignored;
    }
    errno = saved;
}

void OnContinue() { OnResize(SIGCONT); }

void WriteAll(const std::string& s) { TerminalWriteAll(1, s.data(), s.size()); }

Backend* TheTerminal();
void AtExitRestore() { TheTerminal()->Restore(); }

// Standard input and output are the same terminal: its answers to what is
// written come back where the keys are read.
bool AnswersComeBack() {
    struct stat in {}, out {};
    return isatty(0) && fstat(0, &in) == 0 && fstat(1, &out) == 0 && in.st_rdev == out.st_rdev;
}

}  // namespace

// What is set up once per process: the resize signal and its wake-up pipe,
// the exit handler, what the terminal understands.
void TerminalBackendImpl::SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    if (pipe2(g_terminalWakePipe, O_NONBLOCK | O_CLOEXEC) != 0) g_terminalWakePipe[0] = g_terminalWakePipe[1] = -1;
    struct sigaction action {};
    action.sa_handler = OnResize;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, nullptr);
    // Continuing after a stop is like a resize: the size may have changed
    // and the terminal's contents are someone else's.
    SetContinueHandler(OnContinue);
    std::atexit(AtExitRestore);
    encoder_.SetCaps(LoadTermCaps(std::getenv("TERM")));
}

// A terminal that cannot place the cursor would show the frames as a heap
// of escape sequences: one line says so instead, and the program ends.
void TerminalBackendImpl::RefuseTerminal() const {
    const char* term = std::getenv("TERM");
    char msg[160];
    std::snprintf(msg, sizeof msg, "This terminal (TERM=%.20s) cannot place the cursor or clear the screen.\n",
                  term ? term : "");
    TerminalWriteAll(1, msg, std::strlen(msg));
    std::exit(1);
}

// Taking the terminal again after Restore (a program that ran another one
// in between) redraws the whole screen.
void TerminalBackendImpl::Activate() {
    if (active_) return;
    SetUpOnce();
    presenting_ = isatty(1);
    if (presenting_ && !encoder_.Caps().canAddress) RefuseTerminal();
    active_ = true;
    asks_ = presenting_ && AnswersComeBack();
    OpenInput();
    InstallRestoreHandlers();
    TakeTerminal(0);
    SetPresenting(presenting_);
    QuerySize();
    place_ = PlaceScreen(cols_, rows_, FRAME_ROWS);
    TakePlace(place_);
    pace_.Forget();
    tooSmall_ = false;
}

void TerminalBackendImpl::QuerySize() {
    struct winsize ws {};
    if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols_ = ws.ws_col;
        rows_ = ws.ws_row;
    }
}

// A resize or a continue after a stop: the size may differ and the
// terminal's contents are someone else's; an answer on the way may have
// gone to the shell.
void TerminalBackendImpl::TakeResize() {
    if (!g_terminalResized) return;
    g_terminalResized = 0;
    QuerySize();
    encoder_.Invalidate();
    pace_.Forget();
    tooSmall_ = false;
}

// The screen somewhere else on the terminal: drawn there whole, and a
// fatal signal leaves the cursor on the row below it.
void TerminalBackendImpl::TakePlace(const ScreenPlace& place) {
    place_ = place;
    encoder_.Invalidate();
    int below = place.frame.top + place.frame.rows;
    SetSignalResetSequence((ResetSequence(1, below) + "\r\n").c_str());
}

// A terminal too small for the screen shows one line saying so; the screen
// comes back whole when it grows.
void TerminalBackendImpl::ShowTooSmall() {
    if (tooSmall_) return;
    char msg[128];
    std::snprintf(msg, sizeof msg, "Terminal too small: %dx%d needed, this one is %dx%d.",
                  FRAME_COLS, FRAME_ROWS - 1, cols_, rows_);
    std::string out = PlainColours(encoder_.Caps()) + encoder_.Caps().clear;
    out.append(msg, std::min<size_t>(std::strlen(msg), static_cast<size_t>(cols_)));
    WriteAll(out);
    tooSmall_ = true;
    held_ = false;
    encoder_.Invalidate();
}

void TerminalBackendImpl::Present(const TermFrame& frame) {
    frame_ = frame;
    haveFrame_ = true;
    Redraw();
}

// The last frame on the terminal: only what changed, everything after a
// resize or a move, or the message when the terminal is too small.  A frame
// that would put too much on the way waits (held_) until the terminal has
// answered; the next frame takes its place.
void TerminalBackendImpl::Redraw(bool force) {
    if (!active_ || !presenting_ || !haveFrame_) return;
    TakeResize();
    ScreenPlace place = PlaceScreen(cols_, rows_, frame_.spareRow);
    if (!place.fits) {
        ShowTooSmall();
        return;
    }
    // Another spare row only changes what the rows show: a difference.
    if (tooSmall_ || !(place.frame == place_.frame)) TakePlace(place);
    place_ = place;
    tooSmall_ = false;
    static TermFrame view;
    ViewOfFrame(frame_, place_, view);
    std::string out;
    TermShown after = encoder_.Try(view, out, place_.frame);
    long long now = TerminalNowMs();
    held_ = !force && !pace_.MayWrite(out.size(), now);
    if (held_) return;
    encoder_.Accept(after);
    if (pace_.Wrote(out.size(), now) && asks_ && !force) {
        out += OutputPace::kQuestion;
        pace_.Asked(now);
    }
    WriteAll(out);
}

void TerminalBackendImpl::Bell() {
    if (presenting_ || isatty(1)) TerminalWriteAll(1, "\a", 1);
}

// Colours reset, the cursor shown in the terminal's own shape at the
// terminal's termCol, termRow, the keypad and the mouse back in their
// normal modes.
std::string TerminalBackendImpl::ResetSequence(int termCol, int termRow) const {
    const TermCaps& caps = encoder_.Caps();
    return PlainColours(caps) + caps.shapeReset + caps.cnorm + caps.rmkx + caps.mouseOff +
           CapParam(caps.cup, termRow - 1, termCol - 1);
}

void TerminalBackendImpl::Restore() {
    if (!active_) return;
    if (presenting_) AwaitAnswer();
    Redraw(true);
    if (presenting_) {
        // The cursor stays where the program left it, as on DOS; below the
        // message when the screen was not shown.
        bool shown = haveFrame_ && !tooSmall_;
        int col = 1, row = 2;
        if (shown) {
            static TermFrame view;
            ViewOfFrame(frame_, place_, view);
            col = view.cursorCol + place_.frame.left;
            row = view.cursorRow + place_.frame.top;
        }
        WriteAll(ResetSequence(col, row));
    }
    SetPresenting(false);
    GiveTerminalBack();
    active_ = false;
    // What standard output put on the screen must stay readable; it is on
    // the last frame unless that frame never reached the terminal.
    const char* log = ScreenStdoutLog();
    if ((!presenting_ || tooSmall_) && log && *log) TerminalWriteAll(1, log, std::strlen(log));
}

// An answer still on the way at the end would be read by the next program
// as keys: it is waited for, a second at most.
void TerminalBackendImpl::AwaitAnswer() {
    long long until = std::min(pace_.AwaitedUntil(), TerminalNowMs() + kAnswerAtExitMs);
    KeyQueue discarded;
    KeyQueue& keys = keys_ ? *keys_ : discarded;
    for (long long now = TerminalNowMs(); pace_.AwaitedUntil() != 0 && now < until; now = TerminalNowMs()) {
        if (inputEnded_) return;
        if (WaitReadable(static_cast<int>(until - now))) DrainInput(keys);
    }
}

void TerminalBackendImpl::Write(const char* data, int len) {
    if (len > 0) TerminalWriteAll(1, data, static_cast<size_t>(len));
}

namespace {

Backend* TheTerminal() {
    // Never destroyed: the exit handlers may still need it.
    static TerminalBackendImpl* backend = new TerminalBackendImpl;
    return backend;
}

}  // namespace

Backend* TerminalBackend() { return TheTerminal(); }
