// Headless backend for tests: the virtual screen without a terminal,
// scripted keys, a clock that only the script moves, and standard output
// captured.  Start() switches the whole layer over; Stop() switches back.
#pragma once

#include <functional>
#include <string>

namespace headless {

void Start(long calendarSeconds = 1767225600);   // 2026-01-01 00:00:00 UTC
void Stop();
bool Active();

// The key script, consumed in order.  A key is "waiting" once the clock has
// reached the time it is due.  Idle(s) makes the next entry due s seconds
// after the previous one was taken; Action runs a function when reached
// (to look at the screen mid-run) and is then dropped.
void Key(int code);
void Keys(const char* text);                     // plain characters via AsciiKeyCode
void Idle(long seconds);
void Action(std::function<void()> fn);
size_t Pending();                                // entries left in the script

// When the program waits for a key and the script is empty, the clock runs
// on; after this many simulated seconds the wait throws KeysExhausted, so a
// test can never hang.
void SetStarveLimit(long seconds);
struct KeysExhausted {};

std::string Row(int row);                        // the 80 characters of a row, 1-based
int Attr(int col, int row);
std::string Stdout();                            // what StdPrintf wrote before the console was in use
void ClearStdout();
int Beeps();                                     // tones started so far
long long DelayedMs();                           // total milliseconds of Delay

}  // namespace headless
