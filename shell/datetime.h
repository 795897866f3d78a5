// The date and time as DOS shows and reads them (the United States'
// formats of MS-DOS 6.22): DATE, TIME and PROMPT's $D and $T.
#pragma once

#include <string>

struct DosDateTime {
    int year, month, day, weekday;          // weekday 0 = Sunday
    int hour, minute, second, hundredths;
};

// Now, on the platform's clock (which tests replace).
DosDateTime DosNow();

std::string DateText(const DosDateTime& t);         // "Sat 12-26-2026"
std::string TimeText(const DosDateTime& t);         // " 3:27:11.45p", as TIME shows it
std::string PromptTimeText(const DosDateTime& t);   // "15:27:11.45", as $T shows it

// What DATE and TIME take: "12-26-26", "12/26/2026", "12.26.1994";
// "15:27", "3:27:11.45p", "15".
bool ValidDate(const std::string& text);
bool ValidTime(const std::string& text);
