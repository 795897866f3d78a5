// The prompt's line editor: libedit over the terminal.
//
// Left, Right, Home, End, Backspace and Delete edit the line; Up and Down
// walk the history; Escape clears the line; F3 brings back the rest of the
// last line from the cursor on, as DOS users know it; Tab completes the DOS
// file or directory name being typed, and a second Tab lists the names that
// fit when there are several (shell/completion.h).  The history is kept
// in a file and read again at the next start.  Only lines typed at the
// prompt come here: batch files, and input that is no terminal, are read
// by FdInput as before.
#pragma once

#include <memory>
#include <string>

#include "shell/io.h"

class LineEditor : public Input {
public:
    // Edits lines on the process's standard input and output, both a
    // terminal.  `historyFile` "" keeps the history only for this session.
    explicit LineEditor(std::string historyFile);
    ~LineEditor() override;
    LineEditor(const LineEditor&) = delete;
    LineEditor& operator=(const LineEditor&) = delete;

    ReadResult ReadLine(std::string* line) override;
    int ReadKey() override { return plain_.ReadKey(); }
    int ReadKeyBefore(long long deadlineMs) override { return plain_.ReadKeyBefore(deadlineMs); }
    int Fd() const override { return plain_.Fd(); }
    bool ShowsPrompt(const std::string& prompt) override;

    // ${XDG_DATA_HOME:-$HOME/.local/share}/harbourne/history, or "" when
    // neither names a directory.
    static std::string DefaultHistoryFile();

    struct State;                               // libedit's handles, for its callbacks

private:
    FdInput plain_;
    std::unique_ptr<State> state_;
};
