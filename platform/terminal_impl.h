// The terminal backend's own parts, shared by its output half (terminal.cpp:
// taking the terminal, placing and presenting frames, giving it back) and
// its input half (terminput.cpp: reading keys, mouse reports and answers,
// and the waits).  Nothing outside these two files includes this.
#pragma once

#include <csignal>
#include <string>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/keydecode.h"
#include "platform/termframe.h"
#include "platform/termpace.h"
#include "platform/termplace.h"

// Set by SIGWINCH and SIGCONT, which also write to the wake-up pipe so
// that a wait ends: the terminal is to be drawn anew.
extern volatile sig_atomic_t g_terminalResized;
extern int g_terminalWakePipe[2];

long long TerminalNowMs();
void TerminalWriteAll(int fd, const char* data, size_t len);

class TerminalBackendImpl : public Backend {
public:
    void Activate() override;
    void Present(const TermFrame& frame) override;
    void WaitInput(int ms, KeyQueue& keys) override;
    void Bell() override;
    void Sleep(int ms) override;
    void SleepUntilKey(int ms, KeyQueue& keys) override;
    void Restore() override;
    void Write(const char* data, int len) override;
    bool InputEnded() const override { return inputEnded_ && pendingLen_ == 0; }
    bool Behind() const override { return held_; }

private:
    // Output.
    void SetUpOnce();
    void QuerySize();
    void TakeResize();
    void ShowTooSmall();
    // The frame on the terminal; unless `force`, held back while too much
    // is on the way (OutputPace).
    void Redraw(bool force = false);
    void TakePlace(const ScreenPlace& place);
    std::string ResetSequence(int termCol, int termRow) const;
    [[noreturn]] void RefuseTerminal() const;
    void AwaitAnswer();

    // Input.
    void OpenInput();
    bool DecodePending(KeyQueue& keys);
    void TakeMouse(const KeyDecode& report, KeyQueue& keys);
    void TakeAnswer();
    bool WaitReadable(int timeoutMs);
    bool ReadInput();
    bool DrainInput(KeyQueue& keys);
    long long HeldUntil(long long timeout) const;

    bool active_ = false;            // the console is shown and keys are raw
    bool presenting_ = false;        // standard output is a terminal
    bool asks_ = false;              // ... and its answers come on standard input
    bool tooSmall_ = false;          // the message is shown instead of the screen
    bool inputEnded_ = false;
    int cols_ = FRAME_COLS, rows_ = FRAME_ROWS;
    ScreenPlace place_;
    FrameEncoder encoder_;
    OutputPace pace_;
    TermFrame frame_{};              // the last frame given, shown again after a resize
    bool haveFrame_ = false;
    bool held_ = false;              // frame_ is not on the terminal yet
    // Bytes read and not yet decoded: at most an unfinished sequence
    // between reads, so a read always has room.
    int inputFd_ = 0;
    unsigned char pending_[4096];
    int pendingLen_ = 0;
    long long lastByteMs_ = 0;
    KeyQueue* keys_ = nullptr;       // where keys go that arrive during a Sleep
    MouseEvent lastPress_ = {MOUSE_NONE, MOUSE_LEFT, 0, 0};
    long long lastPressMs_ = -1;
};
