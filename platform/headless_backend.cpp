// The headless backend: the script typed as the program waits, the fake
// clock moved by the waits.
#include "platform/headless_backend.h"

#include "platform/clock.h"

namespace headless {
namespace {

// Polls in a row with no wait and no key between: a loop that spins on KbHit
// alone would never see the clock move, so it is stopped as a starving one.
enum { SPIN_LIMIT = 2000000 };

State state;

// Idle entries at the head only move the due time on.
void TakeIdles() {
    while (!state.script.empty() && state.script.front().kind == Entry::IDLE) {
        state.dueMs += state.script.front().seconds * 1000;
        state.script.pop_front();
    }
}

// Type what is due.  One key at a time, as a person types: the next entry
// is reached only when the program has read the key before it, so an
// Action sees the screen after the keys ahead of it were handled.
void ReleaseDue(KeyQueue& keys) {
    for (;;) {
        TakeIdles();
        if (state.script.empty() || MillisNow() < state.dueMs || KeyQueueHasKey(keys)) return;
        Entry e = std::move(state.script.front());
        state.script.pop_front();
        state.dueMs = MillisNow();
        state.starvedMs = 0;
        state.spins = 0;
        if (e.kind == Entry::KEY) {
            KeyQueuePush(keys, e.code);
            return;
        }
        e.fn();
    }
}

void Starve(long long ms) {
    long long limitMs = (long long)state.starveLimit * 1000;
    long long step = ms < 0 || state.starvedMs + ms > limitMs ? limitMs - state.starvedMs : ms;
    if (step > 0) AdvanceClockMs(step);
    state.starvedMs += step;
    if (state.starvedMs >= limitMs) throw KeysExhausted{};
}

// Let `ms` pass (forever when negative) or until the next entry is due.
void PassTime(long long ms, const KeyQueue& keys) {
    state.spins = 0;
    TakeIdles();
    if (state.script.empty() && !KeyQueueHasKey(keys)) {
        Starve(ms);
        return;
    }
    long long untilDue = state.dueMs - MillisNow();
    long long step = ms < 0 || untilDue < ms ? untilDue : ms;
    if (step > 0) AdvanceClockMs(step);
}

class HeadlessBackend : public Backend {
public:
    void Present(const TermFrame&) override {}
    void WaitInput(int ms, KeyQueue& keys) override {
        state.keys = &keys;
        ReleaseDue(keys);
        if (KeyQueueHasKey(keys) || ms == 0) return;
        ++state.wakeups;
        PassTime(ms, keys);
        ReleaseDue(keys);
    }
    void Poll(KeyQueue& keys) override {
        state.keys = &keys;
        if (++state.spins > SPIN_LIMIT) throw KeysExhausted{};
        ReleaseDue(keys);
    }
    void Bell() override { ++state.beeps; }
    void Sleep(int ms) override {
        state.delayedMs += ms;
        state.spins = 0;
        if (state.script.empty() && !(state.keys && KeyQueueHasKey(*state.keys))) {
            Starve(ms);
            return;
        }
        AdvanceClockMs(ms);
    }
    // Ended early only by a key of the script that is due before the time
    // is up; an Action waits for a wait for keys, as it always does.
    void SleepUntilKey(int ms, KeyQueue& keys) override {
        state.keys = &keys;
        TakeIdles();
        bool keyNext = !state.script.empty() && state.script.front().kind == Entry::KEY;
        long long untilKey = state.dueMs - MillisNow();
        if (!keyNext || untilKey >= ms) {
            Sleep(ms);
            return;
        }
        if (untilKey > 0) {
            AdvanceClockMs(untilKey);
            state.delayedMs += untilKey;
        }
        state.spins = 0;
        ReleaseDue(keys);
    }
    void Write(const char* data, int len) override { state.out.append(data, (size_t)len); }
};

HeadlessBackend backend;

}  // namespace

State& TheState() { return state; }
Backend* TheBackend() { return &backend; }

}  // namespace headless
