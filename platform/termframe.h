// Turning the virtual screen into terminal output, sending only what
// changed since the last frame, the cheapest way the terminal offers.
#pragma once

#include <string>

#include "platform/frame.h"
#include "platform/termcaps.h"

// Where the frame stands on the terminal: `rows` rows of it (25, or 24 on
// a terminal that short), their first cell `left` columns and `top` rows
// from the terminal's corner.  Only on a terminal exactly 80 columns wide
// does a row end at the terminal's edge: only there may a row be erased to
// its end or shifted, as both reach every cell to the terminal's edge.
struct FramePlace {
    int left = 0, top = 0;
    int rows = FRAME_ROWS;
    bool wholeWidth = true;
    bool operator==(const FramePlace&) const = default;
};

// What the terminal shows and how it stands: the last frame sent, the
// cursor and the drawing attribute.
struct TermShown {
    TermFrame frame{};
    bool valid = false;             // false: contents unknown, the next frame clears first
    int col = 0, row = 0;           // the terminal's cursor; 0 when unknown
    int attr = -1;                  // the drawing attribute; -1 unknown
    int cursorShown = -1;           // -1 unknown
};

// The ANSI colour number (0-7) of a DOS colour (0-7): the two orders swap
// blue with red and cyan with brown.
int DosToAnsiColour(int dos);

// The terminal's plain colours: ESC [ 0 m where the colours are ANSI, else
// the entry's sgr0.
std::string PlainColours(const TermCaps& caps);

// Appends to `out` the bytes that turn what `shown` shows into `next` on a
// terminal with `caps`, the frame at `place`, and returns what the terminal
// shows then.  A pure function: the same arguments give the same bytes.
// `shown` must be of the same place (after a move the terminal's contents
// are unknown).
TermShown EncodeFrame(const TermShown& shown, const TermFrame& next, const TermCaps& caps, std::string& out,
                      const FramePlace& place = FramePlace{});

// The encoder of one terminal: what it shows, and its capabilities.
class FrameEncoder {
public:
    // The terminal's contents are unknown (start, resize, another program
    // wrote on it): the next frame clears it and sends every cell.
    void Invalidate() { shown_.valid = false; }
    void Encode(const TermFrame& frame, std::string& out, const FramePlace& place = FramePlace{}) {
        Accept(Try(frame, out, place));
    }
    // The bytes of a frame and what the terminal shows after them, without
    // taking them as sent: a frame may be held back (Accept takes it).
    TermShown Try(const TermFrame& frame, std::string& out, const FramePlace& place) const {
        return EncodeFrame(shown_, frame, caps_, out, place);
    }
    void Accept(const TermShown& shown) { shown_ = shown; }
    void SetCaps(const TermCaps& caps) { caps_ = caps; }
    const TermCaps& Caps() const { return caps_; }

private:
    TermShown shown_;
    TermCaps caps_;
};
