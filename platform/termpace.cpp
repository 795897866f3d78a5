// The output's pace, counted in bytes written and bytes the terminal has
// answered for.
#include "platform/termpace.h"

#include <algorithm>

bool OutputPace::MayWrite(size_t bytes, long long nowMs) const {
    if (!Holding(nowMs)) return true;
    return sent_ - shown_ + (long long)bytes <= (answers_ ? ahead_ : (long long)UNKNOWN_AHEAD);
}

// Asked with the first frame, then whenever half the allowance is on the
// way; an answer lost (the terminal answered before) is asked for again.
bool OutputPace::Wrote(size_t bytes, long long nowMs) {
    if (bytes == 0) return false;
    if (firstUnshownMs_ < 0) firstUnshownMs_ = nowMs;
    sent_ += (long long)bytes;
    if (asking_ && answers_ && !Holding(nowMs)) asking_ = false;
    if (asking_) return false;
    return !answers_ || sent_ - shown_ >= ahead_ / 2;
}

void OutputPace::Asked(long long nowMs) {
    asking_ = true;
    askedAt_ = sent_;
    askedMs_ = nowMs;
}

// What the answer acknowledges took from its first byte's writing to now:
// at that speed, half a second of output may be on the way.
void OutputPace::Answered(long long nowMs) {
    if (!asking_) return;
    asking_ = false;
    answers_ = true;
    long long took = nowMs - firstUnshownMs_;
    long long speed = (askedAt_ - shown_) * 1000 / (took > 0 ? took : 1);
    ahead_ = std::clamp(speed / 2, (long long)MIN_AHEAD, (long long)MAX_AHEAD);
    shown_ = askedAt_;
    firstUnshownMs_ = sent_ > shown_ ? askedMs_ : -1;
}

void OutputPace::Forget() {
    asking_ = false;
    shown_ = sent_;
    firstUnshownMs_ = -1;
}

long long OutputPace::AwaitedUntil() const {
    if (!asking_) return 0;
    return askedMs_ + (answers_ ? LOST_MS : FIRST_ANSWER_MS);
}
