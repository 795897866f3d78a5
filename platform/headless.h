// Headless backend for tests: the virtual screen without a terminal,
// scripted keys, a clock that only the script moves, and standard output
// captured.  Start() switches the whole layer over; Stop() switches back.
#pragma once

#include <functional>
#include <string>

#include "platform/headless_backend.h"   // KeysExhausted

namespace headless {

void Start(long calendarSeconds = 1767225600);   // 2026-01-01 00:00:00 UTC
void Stop();
bool Active();

// The key script, consumed in order.  A key is "waiting" once the clock has
// reached the time it is due.  Idle(s) makes the next entry due s seconds
// after the previous one was taken; Action runs a function when reached
// (to look at the screen mid-run) and is then dropped.  Keys are typed one
// at a time, each once the program has read the one before, and an Action is
// reached once every key ahead of it was read.  Keys due together count as
// typed ahead: a loop that drains the keyboard (while KbHit: BiosKey) takes
// them all, so put an Idle before keys meant for after such a drain.
void Key(int code);
void Keys(const char* text);                     // plain characters via AsciiKeyCode; \n is Enter
void Idle(long seconds);
void Action(std::function<void()> fn);
size_t Pending();                                // entries left in the script

// When the program waits for a key and the script is empty, the clock runs
// on; after this many simulated seconds the wait throws KeysExhausted, so a
// test can never hang.
void SetStarveLimit(long seconds);

std::string Row(int row);                        // the 80 characters of a row, 1-based
int Attr(int col, int row);
std::string Stdout();                            // what StdPrintf wrote before the console was in use
void ClearStdout();
int Beeps();                                     // bells rung so far (tones and BEL)
long long DelayedMs();                           // total milliseconds of Delay
long Wakeups();                                  // key waits that slept and returned, so far

}  // namespace headless
