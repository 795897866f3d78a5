// RunProg lines whose options use double quotes, with the options as the
// command interpreter hands them to RUNPROG.BAT (%5 to %8, quotes gone).
// The RunProg parser must count the same options, so the menu shows what
// runs.
#pragma once

#include <string>
#include <vector>

struct QuotedOptionsCase {
    const char* options;                  // after "CALL RUNPROG Ed C: \UTIL\ ED "
    std::vector<std::string> received;    // %5 to %8 as RUNPROG.BAT gets them
};

inline const std::vector<QuotedOptionsCase>& QuotedOptionsCases() {
    static const std::vector<QuotedOptionsCase> cases = {
        {"\"a b\" c", {"a b", "c"}},
        {"\"my long file.txt\"", {"my long file.txt"}},
        {"\"\" second", {"", "second"}},
        {"\"a b\"c d", {"a b", "c", "d"}},
        {"x\"y z\"w", {"x\"y", "z\"w"}},
        {"-o=\"a,b\" \"c d\" e f g", {"-o=\"a,b\"", "c d", "e", "f"}},
        {"\"never closed", {"never closed"}},
    };
    return cases;
}
