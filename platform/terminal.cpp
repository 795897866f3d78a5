// The terminal backend: shows the virtual screen on an ANSI terminal and
// reads keys from it.  Standard input gives the keys, standard output shows
// the frames.  Either may be something else than a terminal (a pipe, a
// file): keys are then read as they come and nothing is presented.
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
#include <poll.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/backend.h"
#include "platform/termcaps.h"
#include "platform/keydecode.h"
#include "platform/termframe.h"
#include "platform/termrestore.h"

namespace {

// How long the rest of an escape sequence may take to arrive; after that a
// lone ESC is the Escape key.  Terminals send a sequence in one write, so a
// short wait suffices even over a slow link.
constexpr int kEscapeMs = 40;

volatile sig_atomic_t g_resized = 0;
int g_wakePipe[2] = {-1, -1};

void OnResize(int) {
    int saved = errno;
    g_resized = 1;
    if (g_wakePipe[1] >= 0) {
        ssize_t ignored = write(g_wakePipe[1], "w", 1);
        (void)ignored;
    }
    errno = saved;
}

void OnContinue() { OnResize(SIGCONT); }

long long NowMs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void WriteAll(int fd, const char* data, size_t len) {
    while (len > 0) {
        ssize_t n = write(fd, data, len);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        len -= static_cast<size_t>(n);
    }
}

void WriteAll(const std::string& s) { WriteAll(1, s.data(), s.size()); }

Backend* TheTerminal();
void AtExitRestore() { TheTerminal()->Restore(); }

class TerminalBackendImpl : public Backend {
public:
    void Activate() override;
    void Present(const TermFrame& frame) override;
    void WaitInput(int ms, KeyQueue& keys) override;
    void Bell() override;
    void Sleep(int ms) override;
    void SleepUntilKey(int ms, KeyQueue& keys) override;
    void Restore() override;
    void Write(const char* data, int len) override;
    bool InputEnded() const override { return inputEnded_ && pendingLen_ == 0; }

private:
    void SetUpOnce();
    void QuerySize();
    void TakeResize();
    void ShowTooSmall();
    void Redraw();
    bool DecodePending(KeyQueue& keys);
    bool WaitReadable(int timeoutMs);
    bool ReadInput();
    bool DrainInput(KeyQueue& keys);
    std::string ResetSequence(int col, int row) const;

    bool active_ = false;            // the console is shown and keys are raw
    bool everActive_ = false;
    bool presenting_ = false;        // standard output is a terminal
    bool tooSmall_ = false;          // the message is shown instead of the screen
    bool inputEnded_ = false;
    int cols_ = FRAME_COLS, rows_ = FRAME_ROWS;
    FrameEncoder encoder_;
    TermFrame frame_{};              // the last frame given, shown again after a resize
    bool haveFrame_ = false;
    // Bytes read and not yet decoded: at most an unfinished sequence
    // between reads, so a read always has room.
    unsigned char pending_[4096];
    int pendingLen_ = 0;
    long long lastByteMs_ = 0;
};

// What is set up once per process: the resize signal and its wake-up pipe,
// the exit handler, what the terminal understands.
void TerminalBackendImpl::SetUpOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    if (pipe2(g_wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) g_wakePipe[0] = g_wakePipe[1] = -1;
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

// Taking the terminal again after Restore (a program that ran another one
// in between) redraws the whole screen.
void TerminalBackendImpl::Activate() {
    if (active_) return;
    active_ = everActive_ = true;
    SetUpOnce();
    presenting_ = isatty(1);
    TakeTerminal(0);
    SetPresenting(presenting_);
    InstallRestoreHandlers();
    // A fatal signal leaves the cursor on the row below the screen.
    SetSignalResetSequence((ResetSequence(1, FRAME_ROWS) + "\r\n").c_str());
    QuerySize();
    encoder_.Invalidate();
    tooSmall_ = false;
}

void TerminalBackendImpl::QuerySize() {
    struct winsize ws {};
    if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        cols_ = ws.ws_col;
        rows_ = ws.ws_row;
    }
}

void TerminalBackendImpl::TakeResize() {
    if (!g_resized) return;
    g_resized = 0;
    QuerySize();
    encoder_.Invalidate();
    tooSmall_ = false;
}

// A terminal too small for the screen shows one line saying so; the screen
// comes back whole when it grows.
void TerminalBackendImpl::ShowTooSmall() {
    if (tooSmall_) return;
    char msg[128];
    std::snprintf(msg, sizeof msg, "Terminal too small: %dx%d needed, this one is %dx%d.",
                  FRAME_COLS, FRAME_ROWS, cols_, rows_);
    std::string out = PlainColours(encoder_.Caps()) + encoder_.Caps().clear;
    out.append(msg, std::min<size_t>(std::strlen(msg), static_cast<size_t>(cols_)));
    WriteAll(out);
    tooSmall_ = true;
    encoder_.Invalidate();
}

void TerminalBackendImpl::Present(const TermFrame& frame) {
    frame_ = frame;
    haveFrame_ = true;
    Redraw();
}

// The last frame on the terminal: only what changed, everything after a
// resize, or the message when the terminal is too small.
void TerminalBackendImpl::Redraw() {
    if (!active_ || !presenting_ || !haveFrame_) return;
    TakeResize();
    if (cols_ < FRAME_COLS || rows_ < FRAME_ROWS) {
        ShowTooSmall();
        return;
    }
    tooSmall_ = false;
    std::string out;
    encoder_.Encode(frame_, out);
    WriteAll(out);
}

// Decodes the bytes that have arrived into keys.  An unfinished sequence
// waits for its rest until no byte has come for kEscapeMs (or no byte can
// come any more); a full buffer ends it at once.
bool TerminalBackendImpl::DecodePending(KeyQueue& keys) {
    bool pushed = false;
    bool timedOut = inputEnded_ || NowMs() - lastByteMs_ >= kEscapeMs || pendingLen_ == sizeof pending_;
    int start = 0;
    while (start < pendingLen_) {
        KeyDecode key = DecodeKey(pending_ + start, pendingLen_ - start, timedOut, &encoder_.Caps().keys);
        if (key.status == KeyDecode::NEED_MORE) break;
        // A key beyond what the type-ahead queue holds is lost, as with a
        // full BIOS buffer; the bytes are taken all the same.
        if (key.status == KeyDecode::KEY && KeyQueuePush(keys, key.code)) pushed = true;
        start += key.consumed;
    }
    std::memmove(pending_, pending_ + start, static_cast<size_t>(pendingLen_ - start));
    pendingLen_ -= start;
    return pushed;
}

// One read of what has arrived.  False when nothing was read: no room (never
// taken for the end of input), nothing there, or the input has ended.
bool TerminalBackendImpl::ReadInput() {
    size_t room = sizeof pending_ - static_cast<size_t>(pendingLen_);
    if (room == 0 || inputEnded_) return false;
    ssize_t n;
    do {
        n = read(0, pending_ + pendingLen_, room);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        inputEnded_ = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        return false;
    }
    pendingLen_ += static_cast<int>(n);
    lastByteMs_ = NowMs();
    return true;
}

// Reads and decodes everything that has arrived, however large the burst,
// up to kDrainBytes a call so that endless input still lets the program
// act on its keys.  True when a key was queued.
bool TerminalBackendImpl::DrainInput(KeyQueue& keys) {
    constexpr size_t kDrainBytes = 64 * 1024;
    bool pushed = false;
    for (size_t taken = 0; taken < kDrainBytes && WaitReadable(0);) {
        int before = pendingLen_;
        if (!ReadInput()) break;
        taken += static_cast<size_t>(pendingLen_ - before);
        pushed = DecodePending(keys) || pushed;
    }
    return DecodePending(keys) || pushed;
}

// Sleeps until a key byte or a resize arrives or the time is up; true when
// input is readable.  Ended input (end of file, a hung-up terminal) is no
// longer waited on, so the wait still sleeps instead of returning at once.
bool TerminalBackendImpl::WaitReadable(int timeoutMs) {
    struct pollfd fds[2] = {{inputEnded_ ? -1 : 0, POLLIN, 0}, {g_wakePipe[0], POLLIN, 0}};
    int r = poll(fds, 2, timeoutMs);
    if (r <= 0) return false;
    if (fds[1].revents & POLLIN) {
        char drain[64];
        while (read(g_wakePipe[0], drain, sizeof drain) > 0) {}
    }
    if (g_resized) Redraw();
    return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void TerminalBackendImpl::WaitInput(int ms, KeyQueue& keys) {
    long long end = ms < 0 ? -1 : NowMs() + ms;
    for (;;) {
        // Take what has arrived before judging the escape timeout: the rest
        // of a sequence may be waiting unread.
        if (DrainInput(keys) || InputEnded()) return;
        long long now = NowMs();
        if (end >= 0 && now >= end) return;
        long long timeout = end < 0 ? -1 : end - now;
        if (pendingLen_ > 0) {
            long long escape = std::max(0LL, lastByteMs_ + kEscapeMs - now);
            timeout = timeout < 0 ? escape : std::min(timeout, escape);
        }
        // Time up with nothing read and nothing half-decoded: done, without
        // one more look at the input.
        if (!WaitReadable(static_cast<int>(timeout)) && pendingLen_ == 0 && end >= 0 && NowMs() >= end) return;
    }
}

void TerminalBackendImpl::Bell() {
    if (presenting_ || isatty(1)) WriteAll(1, "\a", 1);
}

void TerminalBackendImpl::Sleep(int ms) {
    long long end = NowMs() + std::max(ms, 0);
    for (long long now = NowMs(); now < end; now = NowMs()) {
        struct pollfd fd = {g_wakePipe[0], POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(end - now)) > 0) {
            char drain[64];
            while (read(g_wakePipe[0], drain, sizeof drain) > 0) {}
        }
        if (g_resized) Redraw();
    }
}

// Input that has ended wakes no wait, so the rest is slept out.
void TerminalBackendImpl::SleepUntilKey(int ms, KeyQueue& keys) {
    long long end = NowMs() + std::max(ms, 0);
    for (long long now = NowMs(); !KeyQueueHasKey(keys) && now < end; now = NowMs()) {
        if (InputEnded()) {
            Sleep(static_cast<int>(end - now));
            return;
        }
        WaitInput(static_cast<int>(end - now), keys);
    }
}

// Colours reset, the cursor shown in the terminal's own shape at col, row,
// the keypad back in its normal mode.
std::string TerminalBackendImpl::ResetSequence(int col, int row) const {
    const TermCaps& caps = encoder_.Caps();
    return PlainColours(caps) + caps.shapeReset + caps.cnorm + caps.rmkx + CapParam(caps.cup, row - 1, col - 1);
}

void TerminalBackendImpl::Restore() {
    if (!active_) return;
    Redraw();
    if (presenting_) {
        // The cursor stays where the program left it, as on DOS; below the
        // message when the screen was not shown.
        bool shown = haveFrame_ && !tooSmall_;
        WriteAll(shown ? ResetSequence(frame_.cursorCol, frame_.cursorRow) : ResetSequence(1, 2));
    }
    SetPresenting(false);
    GiveTerminalBack();
    active_ = false;
    // What standard output put on the screen must stay readable; it is on
    // the last frame unless that frame never reached the terminal.
    const char* log = ScreenStdoutLog();
    if ((!presenting_ || tooSmall_) && log && *log) WriteAll(1, log, std::strlen(log));
}

void TerminalBackendImpl::Write(const char* data, int len) {
    if (len > 0) WriteAll(1, data, static_cast<size_t>(len));
}

}  // namespace

namespace {

Backend* TheTerminal() {
    // Never destroyed: the exit handlers may still need it.
    static TerminalBackendImpl* backend = new TerminalBackendImpl;
    return backend;
}

}  // namespace

Backend* TerminalBackend() { return TheTerminal(); }
