// The headless harness of the tests: switching the layer over to the
// headless backend, writing its key script, reading the screen back.
#include "platform/backendchoice.h"
#include "platform/headless.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/headless_backend.h"
#include "platform/internal.h"
#include "platform/keyboard.h"

namespace headless {
namespace {

State& state = TheState();

}  // namespace

void Start(long calendarSeconds) {
    state = State{};
    state.active = true;
    SetFakeClock(calendarSeconds);
    state.dueMs = MillisNow();
    ResetConsoleState();
    ResetSpeaker();
    ClearKeyQueue();
    ClearScreenStdoutLog();
    SetBackend(TheBackend());
}

void Stop() {
    if (!state.active) return;
    state = State{};
    ClearKeyQueue();
    ResetSpeaker();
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
