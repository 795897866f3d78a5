// Reading a batch file's lines from disk, again whenever it has changed.
#include "shell/batchfile.h"

#include <ctime>
#include <fstream>
#include <sstream>

bool FileStamp::operator==(const FileStamp& o) const {
    return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec && ctime.tv_nsec == o.ctime.tv_nsec;
}

namespace {

bool LoadText(const std::string& hostPath, std::string* text) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    *text = s.str();
    size_t eof = text->find('\x1a');               // Ctrl-Z ends a DOS text file
    if (eof != std::string::npos) text->resize(eof);
    return true;
}


// A file written this recently may be written again without its stamp
// showing it: a second write within the same tick of the file system's
// clock (two seconds on FAT) leaves the same time, and may leave the same
// size.  Such a file is read again at every line, as DOS reads it.
bool RecentlyWritten(const struct stat& st) {
    constexpr time_t kClockTick = 3;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - st.st_mtim.tv_sec < kClockTick;
}


}  // namespace

bool NextLine(const std::string& text, size_t* offset, std::string* line) {
    if (*offset >= text.size()) return false;
    size_t end = text.find('\n', *offset);
    if (end == std::string::npos) end = text.size();
    *line = text.substr(*offset, end - *offset);
    if (!line->empty() && line->back() == '\r') line->pop_back();
    *offset = end < text.size() ? end + 1 : end;
    return true;
}

// The lines of the running batch file as they are on disk now.  DOS reads
// the file again for every line, since a batch file may be rewritten while
// it runs (MENU.BAT is, by the program it starts); reading it whole only
// when it has changed gives the same lines without making a long file cost
// time in the square of its length.
bool LoadBatchLines(BatchFile* batch) {
    struct stat st;
    if (stat(batch->hostPath.c_str(), &st) != 0) return false;
    FileStamp now{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
    if (batch->linesTrusted && now == batch->stamp) return true;
    std::string text;
    if (!LoadText(batch->hostPath, &text)) return false;
    batch->lines.clear();
    size_t offset = 0;
    std::string line;
    while (NextLine(text, &offset, &line)) batch->lines.push_back(line);
    batch->stamp = now;
    batch->linesTrusted = !RecentlyWritten(st);
    return true;
}
