#include "shell/io.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "shell/interrupt.h"

KeyByKey::KeyByKey(int fd) : fd_(fd), tty_(isatty(fd) && tcgetattr(fd, &saved_) == 0) {
    if (!tty_) return;
    termios raw = saved_;
    raw.c_lflag &= ~(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(fd_, TCSANOW, &raw);
}

KeyByKey::~KeyByKey() {
    if (tty_) tcsetattr(fd_, TCSANOW, &saved_);
}

FdOutput::~FdOutput() {
    if (owned_ && fd_ >= 0) close(fd_);
}

void FdOutput::Write(std::string_view text) {
    if (!dosText_) {
        WriteBytes(text);
        return;
    }
    std::string dos;
    dos.reserve(text.size() + text.size() / 8);
    for (char c : text) {
        if (c == '\n') dos += '\r';
        dos += c;
    }
    WriteBytes(dos);
}

void FdOutput::WriteBytes(std::string_view bytes) {
    // A file of its own is written no further after a failure, so that on a
    // full disk it ends where the failure was and not at some later piece;
    // its owner reports the failure.  On the terminal or a pipe the text is
    // lost, as in DOS, and the next text is tried again.
    while (!bytes.empty() && error_ == 0) {
        ssize_t n = write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (owned_) error_ = n < 0 ? errno : ENOSPC;
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

int FdOutput::Finish() {
    if (owned_ && fd_ >= 0) {
        if (close(fd_) != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
    }
    return error_;
}

ReadResult StringInput::ReadLine(std::string* line) {
    if (pos_ >= text_.size()) return ReadResult::End;
    size_t end = text_.find('\n', pos_);
    if (end == std::string::npos) end = text_.size();
    *line = text_.substr(pos_, end - pos_);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    pos_ = end < text_.size() ? end + 1 : end;
    return ReadResult::Line;
}

int StringInput::ReadKey() {
    if (pos_ >= text_.size()) return -1;
    return static_cast<unsigned char>(text_[pos_++]);
}

FdInput::~FdInput() {
    if (owned_ && fd_ >= 0) close(fd_);
}

ReadResult FdInput::ReadLine(std::string* line) {
    line->clear();
    bool any = false;
    for (;;) {
        char c;
        ssize_t n = read(fd_, &c, 1);
        if (n < 0 && errno == EINTR) return ReadResult::Interrupted;
        if (n <= 0) return any ? ReadResult::Line : ReadResult::End;
        any = true;
        if (c == '\n') break;
        line->push_back(c);
    }
    if (!line->empty() && line->back() == '\r') line->pop_back();
    return ReadResult::Line;
}

void DropEscapeSequence(int fd) {
    pollfd p{fd, POLLIN, 0};
    unsigned char junk;
    while (poll(&p, 1, 30) == 1 && read(fd, &junk, 1) == 1) {
    }
}

// A key on the terminal arrives without Enter; the rest of an escape
// sequence (a cursor key, say) is read and dropped with it, so that it does
// not show up at the next prompt.
int FdInput::ReadKey() {
    KeyByKey keys(fd_);
    bool tty = keys.Terminal();
    unsigned char c = 0;
    ssize_t n;
    do n = read(fd_, &c, 1);
    while (n < 0 && errno == EINTR && !tty);
    if (tty && n == 1 && c == 0x1B) DropEscapeSequence(fd_);
    return n == 1 ? c : -1;
}

// A Ctrl-C, also one that came just before the wait, ends it as the end of
// the input does.
int FdInput::ReadKeyBefore(long long deadlineMs) {
    int key = ReadKeyUnlessInterrupted(fd_, deadlineMs);
    return key == -2 ? -1 : key;
}
