// Clock: calendar seconds and local time, replaceable by tests.
#pragma once

struct ClockTime { int hour, minute, second; };

long CalendarNow();                 // calendar time in seconds
long long MillisNow();              // monotonic milliseconds (for pacing)
ClockTime LocalTimeNow();           // local time of day
// Milliseconds (1..1000) until CalendarNow and LocalTimeNow next change:
// a shown clock is redrawn then, and not in between.
int MillisToNextSecond();

// Tests replace the clock: from then on CalendarNow/LocalTimeNow follow the
// given calendar time, moved only by AdvanceClock (and headless Delay/KeyWait).
void SetFakeClock(long calendarSeconds);
void AdvanceClockMs(long long ms);
void UseRealClock();
bool ClockIsFake();
