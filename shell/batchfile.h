// A batch file as the interpreter runs it: where it is, its parameters,
// and the byte offset of its next line.
//
// The file is read as DOS reads it: the next line is taken from the file
// as it is on disk at that moment, at the offset where the last one ended,
// so that a line a batch file appends to itself runs, and a file rewritten
// while it runs goes on at the same byte.  Each line costs a look at the
// file's name and one read at the offset, whatever the file's length.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

// What identifies one state of a file on disk: a file replaced (a new
// inode), rewritten or touched looks different.
struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = -1;
    timespec mtime{}, ctime{};
    bool operator==(const FileStamp& o) const;
};

class BatchFile {
public:
    explicit BatchFile(std::string hostPath = {});
    ~BatchFile();
    BatchFile(const BatchFile&) = delete;
    BatchFile& operator=(const BatchFile&) = delete;

    std::vector<std::string> params;        // %0 and the words after it
    size_t shift = 0;
    bool ended = false;

    // Another file takes this one's place from its first line (a batch
    // file named without "call").
    void Replace(std::string hostPath);

    enum class Read { Line, End, Missing };
    // The next line without its line end.  Missing: the file cannot be
    // opened any more ("Batch file missing").
    Read Next(std::string* line);
    // Goes on after the first line, from the top, that `matches`; false
    // (and the place unchanged) when none does.
    bool JumpAfter(const std::function<bool(const std::string& line)>& matches);

private:
    bool OpenNow();
    bool ReadLineAt(off_t at, std::string* line, off_t* next);
    void FollowLineEnds();

    std::string hostPath_;                  // the file, wherever the directory moves to
    int fd_ = -1;                           // the file as last opened
    FileStamp stamp_;                       // what it looked like at the last line
    off_t offset_ = 0;                      // where the next line begins
    // The lines before offset_: how many, and a hash of their text without
    // line ends.  A file written again with nothing changed but its line
    // ends (LF where it had CR LF) is followed to the same line.
    size_t linesBefore_ = 0;
    uint64_t hashBefore_ = 0;
};
