// Where the interpreter's output goes and where its input comes from.
//
// Internal commands write through an Output and read through an Input, so
// that tests can run a script against a string and a real session runs
// against the terminal.  A host program needs a descriptor; for string
// ends the interpreter lends it a temporary file instead (see hostproc.h).
#pragma once

#include <string>
#include <string_view>
#include <termios.h>

class Output {
public:
    virtual ~Output() = default;
    // Text of the interpreter and its commands; "\n" ends a line.
    virtual void Write(std::string_view text) = 0;
    // Bytes to pass on as they are ("type" copies a file so).
    virtual void WriteBytes(std::string_view bytes) { Write(bytes); }
    // A host descriptor that a child process can write to, or -1.
    virtual int Fd() const { return -1; }
};

class StringOutput : public Output {
public:
    explicit StringOutput(std::string& sink) : sink_(sink) {}
    void Write(std::string_view text) override { sink_.append(text); }

private:
    std::string& sink_;
};

class FdOutput : public Output {
public:
    // `dosText`: a file that redirection writes, where DOS ends each line
    // of text with CR LF.  The terminal and pipes get "\n" as it is.
    explicit FdOutput(int fd, bool owned = false, bool dosText = false)
        : fd_(fd), owned_(owned), dosText_(dosText) {}
    ~FdOutput() override;
    FdOutput(const FdOutput&) = delete;
    FdOutput& operator=(const FdOutput&) = delete;
    void Write(std::string_view text) override;
    void WriteBytes(std::string_view bytes) override;
    int Fd() const override { return fd_; }
    // Closes an owned descriptor.  0 when everything written got there,
    // else the errno of the first failure (ENOSPC on a full disk).
    int Finish();

private:
    int fd_;
    bool owned_;
    bool dosText_;
    int error_ = 0;
};

// An output that passes everything on to another one, which may change
// while it is in use: the console is where CTTY last put it.
class RoutedOutput : public Output {
public:
    explicit RoutedOutput(Output& to) : to_(&to) {}
    void RouteTo(Output& to) { to_ = &to; }
    void Write(std::string_view text) override { to_->Write(text); }
    void WriteBytes(std::string_view bytes) override { to_->WriteBytes(bytes); }
    int Fd() const override { return to_->Fd(); }

private:
    Output* to_;
};

// While it lives, a terminal on `fd` hands over each key as it is typed,
// without Enter and without echo; anything else is read as it is.
class KeyByKey {
public:
    explicit KeyByKey(int fd);
    ~KeyByKey();
    KeyByKey(const KeyByKey&) = delete;
    KeyByKey& operator=(const KeyByKey&) = delete;
    bool Terminal() const { return tty_; }

private:
    int fd_;
    termios saved_{};
    bool tty_;
};

enum class ReadResult { Line, End, Interrupted };

// What ReadKeyBefore gives when its time ran out with no key.
constexpr int kNoKeyYet = -3;

// After an Escape from a terminal: reads and drops what follows it at once
// (the rest of a cursor key's sequence).
void DropEscapeSequence(int fd);

// RoutedInput (below) passes every call on to the input behind it: a new
// call here needs its line there too.
class Input {
public:
    virtual ~Input() = default;
    // One line without its line end (CR LF or LF).
    virtual ReadResult ReadLine(std::string* line) = 0;
    // One key for "pause"; -1 at the end of the input.
    virtual int ReadKey() = 0;
    // One key if it comes before the platform clock's MillisNow() reaches
    // `deadlineMs`, else kNoKeyYet; -1 at the end of the input or on a
    // Ctrl-C, also one that came just before the wait.  An input that never
    // has to wait gives its key or -1 at once.
    virtual int ReadKeyBefore(long long /*deadlineMs*/) { return ReadKey(); }
    virtual int Fd() const { return -1; }
    // What a child process would get to read when Fd() is -1.
    virtual std::string Pending() const { return {}; }
    // An input that edits lines draws the prompt itself, so that it can draw
    // it again; it takes the prompt for the next ReadLine and says true.
    virtual bool ShowsPrompt(const std::string& /*prompt*/) { return false; }
};

class StringInput : public Input {
public:
    explicit StringInput(std::string text = {}) : text_(std::move(text)) {}
    ReadResult ReadLine(std::string* line) override;
    int ReadKey() override;
    std::string Pending() const override { return text_.substr(pos_); }
    void Append(std::string_view more) { text_.append(more); }

private:
    std::string text_;
    size_t pos_ = 0;
};

// The input counterpart of RoutedOutput.  It passes on every call of an
// Input, so that the console behaves as the input it was given.
class RoutedInput : public Input {
public:
    explicit RoutedInput(Input& from) : from_(&from) {}
    void RouteTo(Input& from) { from_ = &from; }
    ReadResult ReadLine(std::string* line) override { return from_->ReadLine(line); }
    int ReadKey() override { return from_->ReadKey(); }
    int ReadKeyBefore(long long deadlineMs) override { return from_->ReadKeyBefore(deadlineMs); }
    int Fd() const override { return from_->Fd(); }
    std::string Pending() const override { return from_->Pending(); }
    bool ShowsPrompt(const std::string& prompt) override { return from_->ShowsPrompt(prompt); }

private:
    Input* from_;
};

// Reads byte by byte so that nothing meant for a program started later
// (keys typed ahead on the terminal) is swallowed by the interpreter.
class FdInput : public Input {
public:
    explicit FdInput(int fd, bool owned = false) : fd_(fd), owned_(owned) {}
    ~FdInput() override;
    FdInput(const FdInput&) = delete;
    FdInput& operator=(const FdInput&) = delete;
    ReadResult ReadLine(std::string* line) override;
    int ReadKey() override;
    int ReadKeyBefore(long long deadlineMs) override;
    int Fd() const override { return fd_; }

private:
    int fd_;
    bool owned_;
};
