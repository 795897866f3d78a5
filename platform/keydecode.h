// Terminal bytes to BIOS key codes.
//
// Terminals send keys as bytes: plain characters, control bytes, escape
// sequences (xterm, VT220, the Linux console and tmux differ) and Escape
// followed by a letter for Alt.  DecodeKey looks at the front of what has
// arrived and says how much of it makes one key.
#pragma once

#include <vector>

#include "platform/termcaps.h"

struct KeyDecode {
    enum Status { KEY, DROPPED, NEED_MORE } status;
    int consumed;   // bytes taken from the front (KEY and DROPPED)
    int code;       // the BIOS code (KEY)
};

// `timedOut` means no further byte came within the escape timeout: a lone
// Escape is then the Escape key and an unfinished sequence is dropped.
// `keys` are the terminal's own key sequences (its terminfo entry): they
// are looked for first, the forms common terminals send after them.
KeyDecode DecodeKey(const unsigned char* bytes, int len, bool timedOut,
                    const std::vector<TermKey>* keys = nullptr);
