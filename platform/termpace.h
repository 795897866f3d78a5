// Keeping the output at most about a frame ahead of what the terminal has
// shown, on a link of any speed.
//
// The bytes queued on the way (in the pseudo-terminal, in ssh, on a serial
// line) cannot be read anywhere on this side: a pseudo-terminal reports an
// empty output queue however full it is.  So the terminal is asked now and
// then for its status (ESC [ 5 n); its answer (ESC [ 0 n) comes back
// through the keyboard once it has shown everything written before the
// question.  While an answer is awaited and more than `Ahead()` bytes would
// be on the way, a frame is held back: the next one replaces it, so a
// screen that moves by itself (the screen saver, the info line) skips
// frames instead of queueing them, and the frame answering a key follows
// the one on the way at once.
//
// How much may be on the way follows from how fast the terminal answered:
// half a second of output at the speed it showed, so a fast terminal is
// asked a few times a second at most and a slow link holds about a frame.
// A terminal that never answers is never held back.
#pragma once

#include <cstddef>

class OutputPace {
public:
    enum {
        MIN_AHEAD = 512, MAX_AHEAD = 64 * 1024,
        FIRST_QUESTION_BYTES = 2048,    // asked first once this much was written
        LOST_MS = 5000,                 // an answer later than this is lost
    };
    static constexpr char kQuestion[] = "\x1b[5n";

    // Whether a frame of `bytes` may be written now.
    bool MayWrite(size_t bytes, long long nowMs) const;
    // `bytes` were written; true when the question is to follow them now
    // (the caller writes kQuestion and calls Asked).
    bool Wrote(size_t bytes, long long nowMs);
    void Asked(long long nowMs);
    // The terminal's answer arrived.
    void Answered(long long nowMs);
    // A stop or a new start: an answer on the way may have gone to another
    // program, so none is awaited any more.
    void Forget();
    // An answer is awaited from a terminal that answers (or may): the time
    // by which it is taken as lost, else 0.
    long long AwaitedUntil() const;
    size_t Ahead() const { return (size_t)ahead_; }

private:
    bool Lost(long long nowMs) const { return asking_ && nowMs - askedMs_ >= LOST_MS; }

    long long sent_ = 0;          // bytes written
    long long shown_ = 0;         // of them, shown by the terminal (answered)
    long long firstUnshownMs_ = -1;
    long long askedAt_ = 0, askedMs_ = 0;   // the question outstanding: after how many bytes, when
    bool asking_ = false;
    bool answers_ = false;        // the terminal has answered
    bool silent_ = false;         // it let a question go unanswered
    long long ahead_ = MIN_AHEAD;
};
