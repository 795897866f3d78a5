// Terminal bytes to BIOS key codes.
//
// Terminals send keys as bytes: plain characters, control bytes, escape
// sequences (xterm, VT220, the Linux console and tmux differ) and Escape
// followed by a letter for Alt.  DecodeKey looks at the front of what has
// arrived and says how much of it makes one key.  The same stream carries
// what the terminal reports back: mouse reports and the answer to a status
// request.
#pragma once

#include <vector>

#include "platform/termcaps.h"

// The buttons of a mouse report, as the SGR form numbers them.
enum { MOUSE_REPORT_LEFT = 0, MOUSE_REPORT_RIGHT = 2, MOUSE_REPORT_WHEEL_UP = 64, MOUSE_REPORT_WHEEL_DOWN = 65 };

struct KeyDecode {
    // MOUSE: a button pressed or the wheel turned (releases and motion are
    // DROPPED); REPORT: the terminal's answer to a status request.
    enum Status { KEY, DROPPED, NEED_MORE, MOUSE, REPORT } status;
    int consumed;   // bytes taken from the front (all but NEED_MORE)
    int code;       // the BIOS code (KEY); the button, 0 to 2, 64 or 65 (MOUSE)
    int col = 0, row = 0;   // MOUSE: the terminal's cell, 1-based
};

// `timedOut` means no further byte came within the escape timeout: a lone
// Escape is then the Escape key and an unfinished sequence is dropped.
// `keys` are the terminal's own key sequences (its terminfo entry): they
// are looked for first, the forms common terminals send after them.
KeyDecode DecodeKey(const unsigned char* bytes, int len, bool timedOut,
                    const std::vector<TermKey>* keys = nullptr);
