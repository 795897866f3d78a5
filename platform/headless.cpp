// The headless backend of the tests: nothing is shown, keys come from a
// script, the fake clock moves only when the program waits, and standard
// output is captured.
#include "platform/headless.h"

#include <deque>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/internal.h"
#include "platform/keyboard.h"

namespace headless {
namespace {

enum { DEFAULT_STARVE_SECONDS = 300 };
// Polls in a row with no wait and no key between: a loop that spins on KbHit
// alone would never see the clock move, so it is stopped as a starving one.
enum { SPIN_LIMIT = 2000000 };

struct Entry {
    enum Kind { KEY, IDLE, ACTION } kind;
    int code;
    long seconds;
    std::function<void()> fn;
};

struct State {
    bool active = false;
    std::deque<Entry> script;
    long long dueMs = 0;        // when the head of the script is reached
    long long starvedMs = 0;    // waited with nothing left to type
    long starveLimit = DEFAULT_STARVE_SECONDS;
    long spins = 0;
    std::string out;
    int beeps = 0;
    long long delayedMs = 0;
    long wakeups = 0;
};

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
void ReleaseDue() {
    for (;;) {
        TakeIdles();
        if (state.script.empty() || MillisNow() < state.dueMs || !KeyQueueEmpty()) return;
        Entry e = std::move(state.script.front());
        state.script.pop_front();
        state.dueMs = MillisNow();
        state.starvedMs = 0;
        state.spins = 0;
        if (e.kind == Entry::KEY) {
            PushKeyCode(e.code);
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
void PassTime(long long ms) {
    state.spins = 0;
    TakeIdles();
    if (state.script.empty() && KeyQueueEmpty()) {
        Starve(ms);
        return;
    }
    long long untilDue = state.dueMs - MillisNow();
    long long step = ms < 0 || untilDue < ms ? untilDue : ms;
    if (step > 0) AdvanceClockMs(step);
}

class HeadlessBackend : public Backend {
public:
    void Present() override {}
    void WaitInput(int ms) override {
        ReleaseDue();
        if (!KeyQueueEmpty() || ms == 0) return;
        ++state.wakeups;
        PassTime(ms);
        ReleaseDue();
    }
    void Poll() override {
        if (++state.spins > SPIN_LIMIT) throw KeysExhausted{};
        ReleaseDue();
    }
    void Bell() override { ++state.beeps; }
    void Sleep(int ms) override {
        state.delayedMs += ms;
        state.spins = 0;
        if (state.script.empty() && KeyQueueEmpty()) {
            Starve(ms);
            return;
        }
        AdvanceClockMs(ms);
    }
    void Write(const char* data, int len) override { state.out.append(data, (size_t)len); }
};

HeadlessBackend backend;

}  // namespace

void Start(long calendarSeconds) {
    state = State{};
    state.active = true;
    SetFakeClock(calendarSeconds);
    state.dueMs = MillisNow();
    ResetConsoleState();
    ClearKeyQueue();
    ClearScreenStdoutLog();
    SetBackend(&backend);
}

void Stop() {
    if (!state.active) return;
    state = State{};
    ClearKeyQueue();
    SetBackend(nullptr);
    UseRealClock();
}

bool Active() { return state.active; }

void Key(int code) { state.script.push_back(Entry{Entry::KEY, code, 0, {}}); }

// A newline in a script means Enter, the way a test writes a line.
void Keys(const char* text) {
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        int code = *p == '\n' ? KEY_ENTER : AsciiKeyCode(*p);
        Key(code ? code : *p);   // no key for it: as typed on the keypad with Alt
    }
}

void Idle(long seconds) { state.script.push_back(Entry{Entry::IDLE, 0, seconds, {}}); }
void Action(std::function<void()> fn) { state.script.push_back(Entry{Entry::ACTION, 0, 0, std::move(fn)}); }
size_t Pending() { return state.script.size(); }

void SetStarveLimit(long seconds) { state.starveLimit = seconds; }

std::string Row(int row) {
    std::string text;
    for (int col = 1; col <= SCREEN_COLS; ++col) text += (char)ScreenChar(col, row);
    return text;
}

int Attr(int col, int row) { return ScreenAttr(col, row); }
std::string Stdout() { return state.out; }
void ClearStdout() { state.out.clear(); }
int Beeps() { return state.beeps; }
long long DelayedMs() { return state.delayedMs; }
long Wakeups() { return state.wakeups; }

}  // namespace headless
