// A real binary in an 80x25 pseudo-terminal, its screen read back through
// libvterm as a user's terminal would show it.  The emulated terminal
// answers what a terminal answers (a status request) unless told not to,
// can be read slowly, as over a slow link, and can watch for anything
// drawn outside a region of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct VTermCell;

class PtyTerm {
public:
    // Starts `argv[0]` (a host path) with the given extra environment
    // ("NAME=value"), working directory `cwd` ("" keeps the caller's).
    PtyTerm(const std::vector<std::string>& argv,
            const std::vector<std::string>& env = {},
            const std::string& cwd = "", int cols = 80, int rows = 25);
    ~PtyTerm();
    PtyTerm(const PtyTerm&) = delete;
    PtyTerm& operator=(const PtyTerm&) = delete;

    void Type(const std::string& bytes);            // as typed on the keyboard
    // Read output until `text` appears anywhere on the screen (or arrives
    // plainly, shown and covered at once), or the program ends, or
    // `seconds` pass.  True when it appeared.
    // The deadlines are for a sanitizer build on a loaded machine: a wait
    // ends as soon as what it waits for is there.
    bool WaitFor(const std::string& text, double seconds = 30);
    bool WaitForRow(int row, const std::string& text, double seconds = 30);
    // Where the output has got to, for WaitForSent.
    size_t Sent() const { return raw_.size(); }
    // Read output until `text` arrives after `mark` (a Sent() taken before
    // the keys that bring it), or the program ends, or `seconds` pass.  For
    // a screen that comes back as it was, whose text already on the screen
    // says nothing.
    bool WaitForSent(size_t mark, const std::string& text, double seconds = 30);
    // Read output until `done()` holds (it looks at the screen), or the
    // program ends, or `seconds` pass.  True when it held.
    bool WaitUntil(const std::function<bool()>& done, double seconds = 30);
    void Pump(double seconds = 0.2);                // read what arrives for a while
    // Wait for the program to end; its exit code, 128+signal, or -1 on timeout.
    int Wait(double seconds = 30);
    void Signal(int sig);
    int Pid() const { return pid_; }                // the process started (its children are its own)
    void Resize(int cols, int rows);
    // A terminal that answers nothing (off) or, as by default, answers.
    void SetAnswering(bool on) { answering_ = on; }
    // Reads at most `bytesPerSecond` of the program's output (0: as fast as
    // it comes); the rest waits in the pseudo-terminal, as on a slow link.
    void SetReadRate(int bytesPerSecond);
    // From now on, counts every cell outside `cols` x `rows` at `left`,
    // `top` (0-based) that is drawn: a character or a colour other than
    // the terminal's default.
    void WatchOutside(int left, int top, int cols, int rows);
    int CellsDrawnOutside() const { return drawnOutside_; }
    std::string FirstDrawnOutside() const { return firstOutside_; }

    std::string Row(int row) const;                 // 1-based, trailing blanks kept, cols wide
    std::string Screen() const;                     // all rows joined by '\n'
    // DOS colours of a cell (libvterm's ANSI palette index mapped back to the
    // DOS order: 1 blue, 4 red); -1 for the terminal's default colour.
    int Fg(int col, int row) const;
    int Bg(int col, int row) const;
    char32_t Char(int col, int row) const;
    int CursorRow() const;
    int CursorCol() const;
    bool CursorVisible() const;

    size_t BytesReceived() const { return received_; }
    void ResetByteCount() { received_ = 0; }
    std::string RawOutput() const { return raw_; } // everything the program sent
    // Terminal modes of the pty as the program left them.
    bool EchoOn() const;
    bool CanonicalOn() const;

private:
    void ReadAvailable(int timeoutMs);
    int masterFd_ = -1;
    int pid_ = -1;
    int exitCode_ = -1;
    bool exited_ = false;
    size_t received_ = 0;
    std::string raw_;
    int cols_, rows_;
    struct VTerm* vt_ = nullptr;
    struct VTermScreen* screen_ = nullptr;
    bool cursorVisible_ = true;
    bool answering_ = true;
    std::string answers_;               // what the terminal answers, not yet sent
    int readRate_ = 0;
    double readBudget_ = 0, budgetAt_ = 0;
    bool watching_ = false;
    int watchLeft_ = 0, watchTop_ = 0, watchCols_ = 0, watchRows_ = 0;
    int drawnOutside_ = 0;
    std::string firstOutside_;
    void SendAnswers();
    void CheckOutside(int startRow, int endRow, int startCol, int endCol);
    static int OnSettermprop(int prop, void* val, void* user);
};

// Host path of a program built by this tree ("dospilot", "savedir", ...).
std::string BuiltProgram(const std::string& name);

// A row's text without the blanks around it.
std::string Trim(std::string s);
// The row of the menu's highlighted entry (a character on red), or 0.
int MenuHighlightRow(const PtyTerm& t);
