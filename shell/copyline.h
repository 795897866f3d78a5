// A COPY command line taken apart: the sources joined by '+', the
// destination, and the switches, each /A or /B where it stands.
#pragma once

#include <string>
#include <vector>

enum class CopyMode { Unset, Ascii, Binary };

struct CopyItem {
    std::string typed;
    CopyMode mode = CopyMode::Unset;
};

struct CopyLine {
    std::vector<CopyItem> sources;   // one, or several joined by '+'
    bool hasDest = false;
    CopyItem dest;
    // The mode the last /A or /B set, for a destination that is not typed.
    CopyMode lastMode = CopyMode::Unset;
    // A '+' with no name after it: "copy /b F +,," gives F the time of now.
    bool trailingPlus = false;
    bool verify = false;             // /V
    int overwrite = 0;               // +1 for /Y, -1 for /-Y
};

// False with the message for a line COPY refuses: "Required parameter
// missing", "Invalid switch - /X", "Too many parameters - X".
//
// An /A or /B applies to the name just before it and to every name after
// it until the next such switch, as DOS has it.  Names are separated by
// blanks, commas, semicolons or '='; '+' joins two sources, with or without
// blanks around it.
bool ParseCopyLine(const std::string& args, CopyLine* line, std::string* error);
