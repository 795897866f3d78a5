// DOS's forms of the date and time, and DATE and TIME, which show them
// and ask for new ones.  The host's clock is never set from here: a new
// value is checked as DOS checks it, and then said to be left as it is.
#include "shell/datetime.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

#include "platform/clock.h"
#include "shell/cmdline.h"
#include "shell/commands.h"

DosDateTime DosNow() {
    time_t now = static_cast<time_t>(CalendarNow());
    struct tm tm {};
    localtime_r(&now, &tm);
    int hundredths = static_cast<int>(MillisNow() % 1000 / 10);     // the fake clock's own
    if (!ClockIsFake()) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        hundredths = static_cast<int>(ts.tv_nsec / 10000000);
    }
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday, tm.tm_hour, tm.tm_min, tm.tm_sec, hundredths};
}

std::string DateText(const DosDateTime& t) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    char text[32];
    snprintf(text, sizeof text, "%s %02d-%02d-%04d", kDays[t.weekday % 7], t.month, t.day, t.year);
    return text;
}

std::string TimeText(const DosDateTime& t) {
    int hour12 = t.hour % 12 == 0 ? 12 : t.hour % 12;
    char text[32];
    snprintf(text, sizeof text, "%2d:%02d:%02d.%02d%c", hour12, t.minute, t.second, t.hundredths,
             t.hour < 12 ? 'a' : 'p');
    return text;
}

std::string PromptTimeText(const DosDateTime& t) {
    char text[32];
    snprintf(text, sizeof text, "%2d:%02d:%02d.%02d", t.hour, t.minute, t.second, t.hundredths);
    return text;
}

namespace {

// Numbers of up to `maxDigits` digits separated by one of `separators`;
// false when anything else is there.
bool Numbers(const std::string& text, const char* separators, size_t maxDigits, std::vector<int>* out) {
    size_t i = 0;
    for (;;) {
        size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i;
        if (i == start || i - start > maxDigits) return false;
        out->push_back(std::stoi(text.substr(start, i - start)));
        if (i == text.size()) return true;
        if (!strchr(separators, text[i])) return false;
        ++i;
    }
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

}  // namespace

// Month, day and year; a year of two digits is 1980-2079, as DOS has it.
bool ValidDate(const std::string& text) {
    std::vector<int> n;
    if (!Numbers(text, "-/.", 4, &n) || n.size() != 3) return false;
    int year = n[2] < 80 ? 2000 + n[2] : n[2] < 100 ? 1900 + n[2] : n[2];
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1980 || year > 2099 || n[0] < 1 || n[0] > 12 || n[1] < 1) return false;
    return n[1] <= kDays[n[0] - 1] + (n[0] == 2 && LeapYear(year) ? 1 : 0);
}

// Hours, then minutes, seconds and hundredths as far as given, and "a" or
// "p" (or "am", "pm") for a 12-hour time.
bool ValidTime(const std::string& text) {
    std::string t = Lower(Trim(text));
    int half = 0;
    for (const char* suffix : {"am", "pm", "a", "p"}) {
        std::string s = suffix;
        if (t.size() > s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0) {
            half = s[0] == 'a' ? 1 : 2;
            t = Trim(t.substr(0, t.size() - s.size()));
            break;
        }
    }
    std::vector<int> n;
    if (!Numbers(t, ":.", 2, &n) || n.size() > 4) return false;
    static const int kMax[] = {23, 59, 59, 99};
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] > kMax[i]) return false;
    return half == 0 || (n[0] >= 1 && n[0] <= 12);
}

namespace {

// A line typed in answer; from a file or a pipe it is shown as DOS shows
// what it reads, since no terminal echoed it.
bool Answer(CommandContext& ctx, std::string* line) {
    if (ctx.In().ReadLine(line) != ReadResult::Line) {
        ctx.Say("\n");
        return false;
    }
    int fd = ctx.In().Fd();
    if (fd < 0 || !isatty(fd)) ctx.Say(*line + "\n");
    *line = Trim(*line);
    return true;
}

// DATE and TIME: the value given, or asked for until one is valid or
// Enter keeps the one there is.
void AskUntilValid(CommandContext& ctx, std::string given, const char* ask, bool (*valid)(const std::string&),
                   const char* invalid, const char* unchanged) {
    for (;;) {
        if (given.empty()) {
            ctx.Say(ask);
            if (!Answer(ctx, &given) || given.empty()) return;
        }
        if (valid(given)) {
            ctx.Say(unchanged);
            return;
        }
        ctx.Say(invalid);
        given.clear();
    }
}

}  // namespace

void CmdDate(CommandContext& ctx, const std::string& args) {
    std::string given = Trim(args);
    if (given.empty()) ctx.Say("Current date is " + DateText(DosNow()) + "\n");
    AskUntilValid(ctx, given, "Enter new date (mm-dd-yy): ", ValidDate, "Invalid date\n",
                  "This computer's date is not changed here\n");
}

void CmdTime(CommandContext& ctx, const std::string& args) {
    std::string given = Trim(args);
    if (given.empty()) ctx.Say("Current time is " + TimeText(DosNow()) + "\n");
    AskUntilValid(ctx, given, "Enter new time: ", ValidTime, "Invalid time\n",
                  "This computer's time is not changed here\n");
}
