// The usage texts of the built-in commands: what `NAME /?` and `help NAME`
// show.  Each text begins with a summary line (what `help` lists), then the
// syntax and what each switch and parameter does, as DOS shows a command's
// help.
#pragma once

#include <string>

// The usage text of a built-in command by any of its names (in any case),
// or nullptr when it has none.
const char* UsageText(const std::string& name);
// Its first line, without the line end; "" when it has none.
std::string UsageSummary(const std::string& name);
// Whether DOS ships the command as a program of its own (FIND, SORT, ...),
// which ends with errorlevel 0 after showing its usage; an internal
// command leaves the errorlevel as it was.
bool IsDosProgram(const std::string& name);

// Whether the arguments of a built-in command ask for its usage: "/?"
// outside double quotes, followed by nothing, a blank or another switch,
// anywhere among them ("dir x /?", "set x=/?").  ECHO asks only with "/?"
// alone, and prints any other text that holds it ("echo Type /? for help").
bool AsksForUsage(const std::string& name, const std::string& args);
