// The clock: the host's, or a fake one that only tests move.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace {

bool fakeClock = false;
long long fakeMs = 0;   // calendar time of the fake clock, in milliseconds

}  // namespace

long CalendarNow() {
    if (fakeClock) return (long)(fakeMs / 1000);
    return (long)std::time(nullptr);
}

long long MillisNow() {
    if (fakeClock) return fakeMs;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

ClockTime LocalTimeNow() {
    std::time_t now = CalendarNow();
    std::tm local{};
    localtime_r(&now, &local);
    return ClockTime{local.tm_hour, local.tm_min, local.tm_sec};
}

int MillisToNextSecond() {
    if (fakeClock) return (int)(1000 - fakeMs % 1000);
    struct timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return (int)(1000 - ts.tv_nsec / 1000000);
}

void SetFakeClock(long calendarSeconds) {
    fakeClock = true;
    fakeMs = (long long)calendarSeconds * 1000;
}

void AdvanceClockMs(long long ms) {
    if (fakeClock && ms > 0) fakeMs += ms;
}

void UseRealClock() { fakeClock = false; }
bool ClockIsFake() { return fakeClock; }
