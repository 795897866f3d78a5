// The arguments of the commands that DOS ships as programs of their own
// (FIND, SORT, MORE, FC): switches and names, as such a program reads its
// command tail.
#pragma once

#include <string>
#include <vector>

struct ProgramArgs {
    std::vector<std::string> switches;   // each with its slash, as typed: "/R", "/+2", "/LB50"
    std::vector<std::string> names;      // the other words, without quotes
};

// Words split at blanks, double quotes grouping blanks (and dropped); a
// slash outside quotes begins a switch, also inside a word, so that
// "/R/+2" is two switches and "A.TXT/C" a name and a switch.
ProgramArgs SplitProgramArgs(const std::string& args);
