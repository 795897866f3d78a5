// A batch file as the interpreter runs it: where it is, its parameters,
// the line it has come to, and its lines as they were last read.
#pragma once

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

struct BatchFile {
    std::string hostPath;                   // the file, wherever the directory moves to
    std::vector<std::string> params;        // %0 and the words after it
    size_t shift = 0;
    size_t line = 0;                        // lines of the file already run
    bool ended = false;
    std::vector<std::string> lines;         // the file as last read
    FileStamp stamp;                        // what it looked like then
    bool linesTrusted = false;              // unchanged stamp means unchanged lines
};

// Brings batch->lines up to the file on disk; false when it cannot be read.
bool LoadBatchLines(BatchFile* batch);

// The next line of `text` from *offset on, its CR LF or LF taken off.
bool NextLine(const std::string& text, size_t* offset, std::string* line);
