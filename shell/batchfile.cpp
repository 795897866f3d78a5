// Reading a batch file line by line at its byte offset, as DOS reads it.
#include "shell/batchfile.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <utility>
#include <unistd.h>

bool FileStamp::operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

namespace {

// A line at the offset is read in a small piece (most lines are short);
// a search from the top for a label reads large ones.
constexpr size_t kLinePiece = 512;
constexpr size_t kScanPiece = 64 * 1024;

constexpr uint64_t kHashStart = 0xcbf29ce484222325ULL;   // FNV-1a

uint64_t HashLine(uint64_t h, const std::string& line) {
    for (char c : line) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
    return (h ^ '\n') * 0x100000001b3ULL;
}

FileStamp StampOf(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim}; }

// Calls each(line, next) for the lines of `fd` from `from` on, `next`
// being the offset after the line's end, until it returns false or the
// file ends, at its end or at a Ctrl-Z (which ends a DOS text file).  A
// line loses its LF and the CR before it.  False when the file cannot be
// read.
template <typename Each>
bool ScanLines(int fd, off_t from, size_t piece, Each each) {
    std::unique_ptr<char[]> buf(new char[piece]);
    std::string line;
    off_t pos = from;
    for (;;) {
        ssize_t n = pread(fd, buf.get(), piece, pos);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            if (!line.empty()) {
                if (line.back() == '\r') line.pop_back();
                each(line, pos);
            }
            return true;
        }
        std::string_view got(buf.get(), static_cast<size_t>(n));
        size_t start = 0;
        while (start < got.size()) {
            size_t stop = got.find_first_of("\n\x1a", start);
            if (stop == std::string_view::npos) {
                line.append(got.substr(start));
                break;
            }
            line.append(got.substr(start, stop - start));
            bool eof = got[stop] == '\x1a';
            if (eof && line.empty()) return true;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!each(line, pos + static_cast<off_t>(eof ? stop : stop + 1)) || eof) return true;
            line.clear();
            start = stop + 1;
        }
        pos += n;
    }
}

}  // namespace

BatchFile::BatchFile(std::string hostPath) : hostPath_(std::move(hostPath)), hashBefore_(kHashStart) {}

BatchFile::~BatchFile() {
    if (fd_ >= 0) close(fd_);
}

void BatchFile::Replace(std::string hostPath) {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    hostPath_ = std::move(hostPath);
    stamp_ = {};
    offset_ = 0;
    linesBefore_ = 0;
    hashBefore_ = kHashStart;
    shift = 0;
}

// The file under its name now: the one open when it is still the same
// file (written to or not), else the new one there, as reopening it would
// give.  A file that changed since the last line may have been written
// again with other line ends.
bool BatchFile::OpenNow() {
    struct stat st;
    if (stat(hostPath_.c_str(), &st) != 0) return false;
    FileStamp now = StampOf(st);
    if (fd_ < 0 || now.dev != stamp_.dev || now.ino != stamp_.ino) {
        if (fd_ >= 0) close(fd_);
        fd_ = open(hostPath_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0 || fstat(fd_, &st) != 0) return false;
        now = StampOf(st);
    }
    if (stamp_.size >= 0 && !(now == stamp_)) FollowLineEnds();
    stamp_ = now;
    return true;
}

// DOS would go on at the same byte of the new text.  Where the lines
// already run are all still there, only with other line ends, that byte
// is in another line, and the next line is the one after them instead:
// the menu writes MENU.BAT again, as DOS text, while it runs.
void BatchFile::FollowLineEnds() {
    if (linesBefore_ == 0) return;
    size_t count = 0;
    uint64_t h = kHashStart;
    off_t at = -1;
    ScanLines(fd_, 0, kScanPiece, [&](const std::string& line, off_t next) {
        h = HashLine(h, line);
        if (++count < linesBefore_) return true;
        at = next;
        return false;
    });
    if (at >= 0 && at != offset_ && h == hashBefore_) offset_ = at;
}

BatchFile::Read BatchFile::Next(std::string* line) {
    if (!OpenNow()) return Read::Missing;
    bool got = false;
    off_t next = offset_;
    bool readable = ScanLines(fd_, offset_, kLinePiece, [&](const std::string& l, off_t after) {
        *line = l;
        next = after;
        got = true;
        return false;
    });
    if (!readable) return Read::Missing;
    if (!got) return Read::End;
    offset_ = next;
    ++linesBefore_;
    hashBefore_ = HashLine(hashBefore_, *line);
    return Read::Line;
}

bool BatchFile::JumpAfter(const std::function<bool(const std::string& line)>& matches) {
    if (!OpenNow()) return false;
    size_t count = 0;
    uint64_t h = kHashStart;
    bool found = false;
    ScanLines(fd_, 0, kScanPiece, [&](const std::string& line, off_t next) {
        h = HashLine(h, line);
        ++count;
        if (!matches(line)) return true;
        offset_ = next;
        linesBefore_ = count;
        hashBefore_ = h;
        found = true;
        return false;
    });
    return found;
}
