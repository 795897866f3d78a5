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
// The first question goes with the first frame; until its answer a few
// frames may follow it, and after FIRST_ANSWER_MS without one all may: a
// terminal that does not answer is never held back for long.  Should its
// answer come later after all, the pace is kept from then on.
#pragma once

#include <cstddef>

class OutputPace {
public:
    enum {
        MIN_AHEAD = 512, MAX_AHEAD = 64 * 1024,
        UNKNOWN_AHEAD = 4096,           // on the way before the first answer
        FIRST_ANSWER_MS = 2000,         // the first answer awaited this long
        LOST_MS = 5000,                 // a later answer than this is lost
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
    // While an answer is awaited, the time until which frames may be held
    // for it; else 0.
    long long AwaitedUntil() const;
    size_t Ahead() const { return (size_t)ahead_; }

private:
    bool Holding(long long nowMs) const { return asking_ && nowMs < AwaitedUntil(); }

    long long sent_ = 0;          // bytes written
    long long shown_ = 0;         // of them, shown by the terminal (answered)
    long long firstUnshownMs_ = -1;
    long long askedAt_ = 0, askedMs_ = 0;   // the question outstanding: after how many bytes, when
    bool asking_ = false;
    bool answers_ = false;        // the terminal has answered
    long long ahead_ = MIN_AHEAD;
};
