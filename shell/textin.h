// Lines of DOS text for the commands that read text to its end: FIND, SORT,
// MORE and FC.  The text ends at the end of the file or input or at a
// Ctrl-Z, as DOS text does; each line comes without its CR LF or LF.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/io.h"

class TextLines {
public:
    // The command's input.  `whole`: nothing after this text is meant for
    // anyone else (a file or pipe of the command's own), so it may be read
    // in large pieces; otherwise (the console) it is read line by line as
    // it comes, past the prompt's line editor, so that text typed for the
    // command is neither edited as a command line nor kept in the history.
    TextLines(Input& in, bool whole);
    // A file the caller opened; it is closed here.
    explicit TextLines(int fd);
    ~TextLines();
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    // The next line; false once the text has ended.
    bool Next(std::string* line);
    // The text ended because of a Ctrl-C, not at its end.
    bool Interrupted() const { return interrupted_; }

private:
    bool FillBuffer();

    Input* in_ = nullptr;
    std::unique_ptr<FdInput> plain_;           // the console's descriptor, read as it comes
    int fd_ = -1;
    bool ownFd_ = false;
    std::string buffer_;
    size_t pos_ = 0;
    bool ended_ = false;
    bool interrupted_ = false;
};

// Opens the regular file a DOS name gives, for reading; -1 when there is
// none (no such file, a directory, a device).
int OpenDosFileForReading(const std::string& dosName);

// All lines of a DOS text file; false when it cannot be opened.
bool ReadDosTextFile(const std::string& dosName, std::vector<std::string>* lines);
