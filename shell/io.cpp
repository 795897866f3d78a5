#include "shell/io.h"

#include <cerrno>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

FdOutput::~FdOutput() {
    if (owned_ && fd_ >= 0) close(fd_);
}

void FdOutput::Write(std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(fd_, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;                     // a closed pipe or full disk: the text is lost, as in DOS
        text.remove_prefix(static_cast<size_t>(n));
    }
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

// A key on the terminal arrives without Enter; the rest of an escape
// sequence (a cursor key, say) is read and dropped with it, so that it does
// not show up at the next prompt.
int FdInput::ReadKey() {
    termios saved{};
    bool tty = isatty(fd_) && tcgetattr(fd_, &saved) == 0;
    if (tty) {
        termios raw = saved;
        raw.c_lflag &= ~(ICANON | ECHO);
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(fd_, TCSANOW, &raw);
    }
    unsigned char c = 0;
    ssize_t n;
    do n = read(fd_, &c, 1);
    while (n < 0 && errno == EINTR && !tty);
    if (tty) {
        if (n == 1 && c == 0x1B) {
            pollfd p{fd_, POLLIN, 0};
            unsigned char junk;
            while (poll(&p, 1, 30) == 1 && read(fd_, &junk, 1) == 1) {
            }
        }
        tcsetattr(fd_, TCSANOW, &saved);
    }
    return n == 1 ? c : -1;
}
