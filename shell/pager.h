// Text shown a screenful at a time, as MORE shows it: when the output is a
// terminal, "-- More --" waits for a key on the keyboard after each
// screenful (the terminal's height less the prompt's row, 24 rows on an
// 80x25 screen; a line wider than the screen takes a row for each
// screen-width).  Output that is no terminal gets the lines as they are.
#pragma once

#include <string>

#include "shell/command.h"

class Pager {
public:
    explicit Pager(CommandContext& ctx);
    // Shows one line (without its line end).  False once the reader broke
    // off at "-- More --" (Ctrl-C, or a keyboard that has ended): nothing
    // more is shown then.
    bool Line(const std::string& text);
    bool Paging() const { return paging_; }

private:
    bool Row(const std::string& piece, bool lineEnds);

    CommandContext& ctx_;
    bool paging_ = false;
    bool stopped_ = false;
    int cols_ = 80;
    int pageRows_ = 24;
    int rowsShown_ = 0;
};
