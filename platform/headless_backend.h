// The headless backend of the tests: nothing is shown, keys come from a
// script, the fake clock moves only when the program waits, and standard
// output is captured.  The script and the counters are filled and read by
// the harness (headless.h); the backend itself calls only the clock.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "platform/backend.h"

namespace headless {

// A wait with nothing left to type lasted too long (see SetStarveLimit).
struct KeysExhausted {};

struct Entry {
    enum Kind { KEY, IDLE, ACTION } kind;
    int code;
    long seconds;
    std::function<void()> fn;
};

enum { DEFAULT_STARVE_SECONDS = 300 };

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
    const KeyQueue* keys = nullptr;   // the queue of the last wait
};

State& TheState();
Backend* TheBackend();

}  // namespace headless
