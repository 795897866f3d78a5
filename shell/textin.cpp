#include "shell/textin.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drives.h"

namespace {

constexpr char kCtrlZ = '\x1a';

void DropCr(std::string* line) {
    if (!line->empty() && line->back() == '\r') line->pop_back();
}

}  // namespace

TextLines::TextLines(Input& in, bool whole) : in_(&in) {
    if (in.Fd() < 0) return;
    if (whole) {
        fd_ = in.Fd();
        in_ = nullptr;
    } else {
        plain_ = std::make_unique<FdInput>(in.Fd());
        in_ = plain_.get();
    }
}

TextLines::TextLines(int fd) : fd_(fd), ownFd_(true) {}

TextLines::~TextLines() {
    if (ownFd_ && fd_ >= 0) close(fd_);
}

bool TextLines::FillBuffer() {
    buffer_.erase(0, pos_);
    pos_ = 0;
    char chunk[16384];
    for (;;) {
        ssize_t n = read(fd_, chunk, sizeof chunk);
        if (n > 0) {
            buffer_.append(chunk, static_cast<size_t>(n));
            return true;
        }
        if (n < 0 && errno == EINTR) {
            interrupted_ = true;
            return false;
        }
        return false;
    }
}

bool TextLines::Next(std::string* line) {
    if (ended_) return false;
    if (in_) {
        ReadResult r = in_->ReadLine(line);
        if (r != ReadResult::Line) {
            interrupted_ = r == ReadResult::Interrupted;
            ended_ = true;
            return false;
        }
        size_t z = line->find(kCtrlZ);
        if (z != std::string::npos) {
            line->resize(z);
            ended_ = true;
            return !line->empty();
        }
        return true;
    }
    for (;;) {
        size_t stop = buffer_.find_first_of(std::string_view("\n\x1a", 2), pos_);
        if (stop != std::string::npos) {
            *line = buffer_.substr(pos_, stop - pos_);
            pos_ = stop + 1;
            if (buffer_[stop] == kCtrlZ) {
                ended_ = true;
                DropCr(line);
                return !line->empty();
            }
            DropCr(line);
            return true;
        }
        if (!FillBuffer()) {
            ended_ = true;
            if (pos_ >= buffer_.size()) return false;
            *line = buffer_.substr(pos_);
            pos_ = buffer_.size();
            DropCr(line);
            return true;
        }
    }
}

int OpenDosFileForReading(const std::string& dosName) {
    std::string host;
    if (!ResolveDosPath(dosName.c_str(), &host)) return -1;
    int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st {};
    if (fd >= 0 && (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        close(fd);
        return -1;
    }
    // Opened without blocking so that a FIFO named by mistake cannot hang
    // the open; a regular file reads the same either way.
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool ReadDosTextFile(const std::string& dosName, std::vector<std::string>* lines) {
    int fd = OpenDosFileForReading(dosName);
    if (fd < 0) return false;
    TextLines text(fd);
    std::string line;
    while (text.Next(&line)) lines->push_back(line);
    return true;
}
