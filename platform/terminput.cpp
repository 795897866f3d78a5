// The terminal backend's input half: the bytes of standard input decoded
// into keys, mouse events and the terminal's answers, and the waits, which
// sleep on the input, the wake-up pipe of the signals and the time.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/terminal_impl.h"

namespace {

// How long the rest of an escape sequence may take to arrive; after that a
// lone ESC is the Escape key.  Terminals send a sequence in one write, so a
// short wait suffices even over a slow link.
constexpr int kEscapeMs = 40;
// A second press of the same button on the same cell within this time is
// a double click.
constexpr int kDoubleClickMs = 500;
// A read of standard input takes at most this much of an endless burst, so
// that the program still acts on its keys.
constexpr size_t kDrainBytes = 64 * 1024;

void DrainWakePipe() {
    char drain[64];
    while (read(g_terminalWakePipe[0], drain, sizeof drain) > 0) {}
}

}  // namespace

// Standard input, and a terminal's through a description of its own, so
// that reading it without blocking leaves the shell's as it is.
void TerminalBackendImpl::OpenInput() {
    static int fd = -1;
    if (fd < 0) {
        char name[256];
        if (isatty(0) && ttyname_r(0, name, sizeof name) == 0) fd = open(name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) fd = 0;
    }
    inputFd_ = fd;
}

// A press becomes a click or, the second on the same cell soon after, a
// double click (a third starts anew); the wheel moves by itself.  Reports
// outside the screen, or while it is not shown, are passed over.
void TerminalBackendImpl::TakeMouse(const KeyDecode& report, KeyQueue& keys) {
    MouseEvent e{MOUSE_PRESS, MOUSE_LEFT, 0, 0};
    if (tooSmall_ || !ScreenCellOf(place_, report.col, report.row, e.col, e.row)) return;
    if (report.code == MOUSE_REPORT_WHEEL_UP || report.code == MOUSE_REPORT_WHEEL_DOWN) {
        e.action = report.code == MOUSE_REPORT_WHEEL_UP ? MOUSE_WHEEL_UP : MOUSE_WHEEL_DOWN;
    } else {
        e.button = report.code;
        bool again = lastPressMs_ >= 0 && lastByteMs_ - lastPressMs_ <= kDoubleClickMs &&
                     lastPress_.button == e.button && lastPress_.col == e.col && lastPress_.row == e.row;
        if (again) e.action = MOUSE_DOUBLE;
        lastPress_ = e;
        lastPressMs_ = again ? -1 : lastByteMs_;
    }
    KeyQueuePush(keys, MouseKeyCode(e));
}

// The terminal has shown everything up to the question: a frame held back
// may go now.
void TerminalBackendImpl::TakeAnswer() {
    pace_.Answered(lastByteMs_);
    if (held_) Redraw();
}

// Decodes the bytes that have arrived.  An unfinished sequence waits for
// its rest until no byte has come for kEscapeMs (or no byte can come any
// more); a full buffer ends it at once.  True when a key was queued.
bool TerminalBackendImpl::DecodePending(KeyQueue& keys) {
    bool pushed = false;
    bool timedOut = inputEnded_ || TerminalNowMs() - lastByteMs_ >= kEscapeMs || pendingLen_ == sizeof pending_;
    int start = 0;
    while (start < pendingLen_) {
        KeyDecode d = DecodeKey(pending_ + start, pendingLen_ - start, timedOut, &encoder_.Caps().keys);
        if (d.status == KeyDecode::NEED_MORE) break;
        start += d.consumed;
        // A key beyond what the type-ahead queue holds is lost, as with a
        // full BIOS buffer; the bytes are taken all the same.
        if (d.status == KeyDecode::KEY && KeyQueuePush(keys, d.code)) pushed = true;
        int before = keys.count;
        if (d.status == KeyDecode::MOUSE) TakeMouse(d, keys);
        pushed = pushed || keys.count > before;
        if (d.status == KeyDecode::REPORT) TakeAnswer();
    }
    std::memmove(pending_, pending_ + start, static_cast<size_t>(pendingLen_ - start));
    pendingLen_ -= start;
    return pushed;
}

// One read of what has arrived.  False when nothing was read: no room (never
// taken for the end of input), nothing there, or the input has ended.  A
// terminal is read without blocking: what poll saw may be gone by the read
// (the suspend key throws away what was typed before it).
bool TerminalBackendImpl::ReadInput() {
    size_t room = sizeof pending_ - static_cast<size_t>(pendingLen_);
    if (room == 0 || inputEnded_) return false;
    ssize_t n;
    do {
        n = read(inputFd_, pending_ + pendingLen_, room);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
        inputEnded_ = n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        return false;
    }
    pendingLen_ += static_cast<int>(n);
    lastByteMs_ = TerminalNowMs();
    return true;
}

// Input is readable: reads and decodes everything that has arrived, however
// large the burst, up to kDrainBytes a call.  A read that leaves room took
// all there was.  True when a key was queued.
bool TerminalBackendImpl::DrainInput(KeyQueue& keys) {
    bool pushed = false;
    for (size_t taken = 0; taken < kDrainBytes;) {
        int before = pendingLen_;
        if (!ReadInput()) break;
        taken += static_cast<size_t>(pendingLen_ - before);
        bool full = pendingLen_ == sizeof pending_;
        pushed = DecodePending(keys) || pushed;
        if (!full || !WaitReadable(0)) break;
    }
    return DecodePending(keys) || pushed;
}

// Sleeps until a key byte or a resize arrives or the time is up; true when
// input is readable.  Ended input (end of file, a hung-up terminal) is no
// longer waited on, so the wait still sleeps instead of returning at once.
bool TerminalBackendImpl::WaitReadable(int timeoutMs) {
    struct pollfd fds[2] = {{inputEnded_ ? -1 : inputFd_, POLLIN, 0}, {g_terminalWakePipe[0], POLLIN, 0}};
    int r = poll(fds, 2, timeoutMs);
    if (r <= 0) return false;
    if (fds[1].revents & POLLIN) DrainWakePipe();
    if (g_terminalResized) Redraw();
    return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

// A frame held back for an answer that does not come goes out when the
// answer counts as lost: a wait ends by then.
long long TerminalBackendImpl::HeldUntil(long long timeout) const {
    long long until = pace_.AwaitedUntil();
    if (!held_ || until == 0) return timeout;
    long long left = std::max(0LL, until - TerminalNowMs());
    return timeout < 0 ? left : std::min(timeout, left);
}

// One sleep a pass: on the input, the signals' pipe and the time together,
// so a wait with nothing arriving costs one poll.
void TerminalBackendImpl::WaitInput(int ms, KeyQueue& keys) {
    keys_ = &keys;
    long long end = ms < 0 ? -1 : TerminalNowMs() + ms;
    if (InputEnded()) return;
    for (;;) {
        if (held_) Redraw();
        long long now = TerminalNowMs();
        long long timeout = end < 0 ? -1 : std::max(0LL, end - now);
        if (pendingLen_ > 0) {
            long long escape = std::max(0LL, lastByteMs_ + kEscapeMs - now);
            timeout = timeout < 0 ? escape : std::min(timeout, escape);
        }
        bool readable = WaitReadable(static_cast<int>(HeldUntil(timeout)));
        bool pushed = readable ? DrainInput(keys) : DecodePending(keys);
        if (pushed || InputEnded()) return;
        if (end >= 0 && TerminalNowMs() >= end) return;
    }
}

// Delay: the time passes whatever arrives.  Keys typed meanwhile are
// queued, as the BIOS buffers them, and the terminal's answers let a held
// frame go.
void TerminalBackendImpl::Sleep(int ms) {
    long long end = TerminalNowMs() + std::max(ms, 0);
    for (long long now = TerminalNowMs(); now < end; now = TerminalNowMs()) {
        if (keys_ == nullptr) {
            struct pollfd fd = {g_terminalWakePipe[0], POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(end - now)) > 0) DrainWakePipe();
            if (g_terminalResized) Redraw();
            continue;
        }
        if (held_) Redraw();
        if (WaitReadable(static_cast<int>(HeldUntil(end - now)))) DrainInput(*keys_);
        else DecodePending(*keys_);
    }
}

// Input that has ended wakes no wait, so the rest is slept out.
void TerminalBackendImpl::SleepUntilKey(int ms, KeyQueue& keys) {
    long long end = TerminalNowMs() + std::max(ms, 0);
    for (long long now = TerminalNowMs(); !KeyQueueHasKey(keys) && now < end; now = TerminalNowMs()) {
        if (InputEnded()) {
            Sleep(static_cast<int>(end - now));
            return;
        }
        WaitInput(static_cast<int>(end - now), keys);
    }
}
