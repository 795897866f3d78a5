// What the terminal understands, read from its terminfo entry: the control
// sequences the presenter sends and the key sequences the keyboard decodes.
// Where the entry lacks a capability (or there is no entry) the ANSI/xterm
// sequence takes its place, so an unknown terminal is driven as before.
#pragma once

#include <string>
#include <vector>

struct TermKey {
    std::string bytes;      // what the terminal sends
    int code;               // the BIOS key code
};

struct TermCaps {
    // Parameterised capabilities are terminfo format strings (for CapParam).
    std::string cup = "\x1b[%i%p1%d;%p2%dH";      // cursor to row, column (0-based)
    std::string clear = "\x1b[H\x1b[2J";         // clear, cursor home
    std::string sgr0 = "\x1b[0m";                // plain colours
    std::string setaf = "\x1b[3%p1%dm";          // ANSI foreground 0-7 (empty: no colour)
    std::string setab = "\x1b[4%p1%dm";
    int colours = 16;                              // 16: bright foregrounds with setaf 8-15
    // The colours are ANSI SGR parameters: several go into one sequence
    // (ESC [ 0 ; 97 ; 44 m), as the xterm family reads them.
    bool ansiColours = true;
    std::string blink = "\x1b[5m";
    std::string rev = "\x1b[7m";                 // for a terminal without colour
    std::string bold = "\x1b[1m";
    std::string civis = "\x1b[?25l";             // cursor hidden
    std::string cnorm = "\x1b[?25h";             // cursor shown in the terminal's own shape
    std::string underlineCursor = "\x1b[3 q";    // blinking underline (empty: no shapes)
    std::string shapeReset = "\x1b[0 q";         // the terminal's own shape again
    std::string smkx, rmkx;                        // keypad application mode on / off
    // Mouse reports (SGR form, presses and releases), asked for where the
    // entry knows a mouse (kmous); off again on every way out.  Empty
    // without an entry.
    std::string mouseOn, mouseOff;
    // The entry can place the cursor and clear the screen: without both
    // (TERM=dumb) no screen can be shown at all.
    bool canAddress = true;
    // Cheaper ways of drawing, empty when missing.
    bool bce = false;                              // erases fill with the current background
    std::string ech;                               // erase n characters
    std::string el;                                // erase to the end of the row
    std::string dch, ich;                          // delete / insert n characters
    std::string dch1, ich1;                        // the same for one
    std::vector<TermKey> keys;                     // the entry's key sequences
};

// The capabilities of terminal type `term` (TERM); nullptr, empty or an
// unknown type gives the fallback above.
TermCaps LoadTermCaps(const char* term);
// A capability with its parameters filled in (terminfo's %-language).
std::string CapParam(const std::string& cap, int p1, int p2 = 0);
