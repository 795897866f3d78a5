// Turning the virtual screen into terminal output, sending only what
// changed since the last frame.
#pragma once

#include <string>

#include "platform/console.h"

// What one presentation shows: the cells and the cursor.
struct TermFrame {
    unsigned char ch[SCREEN_ROWS][SCREEN_COLS];
    unsigned char attr[SCREEN_ROWS][SCREEN_COLS];
    int cursorCol, cursorRow;       // 1-based
    bool cursorVisible;
};

// Copies the virtual screen of console.h into `frame`.
void CaptureFrame(TermFrame& frame);

// The ANSI colour number (0-7) of a DOS colour (0-7): the two orders swap
// blue with red and cyan with brown.
int DosToAnsiColour(int dos);

class FrameEncoder {
public:
    // The terminal's contents are unknown (start, resize, another program
    // wrote on it): the next frame clears it and sends every cell.
    void Invalidate() { valid_ = false; }
    // Appends to `out` what turns the last frame sent into `frame`.
    void Encode(const TermFrame& frame, std::string& out);
    // Whether to send the cursor shape (the Linux console has no such control).
    void SetCursorShapes(bool on) { shapes_ = on; }

private:
    void MoveTo(int col, int row, std::string& out);
    void SetAttr(int attr, std::string& out);
    void SetCursorVisible(bool visible, std::string& out);

    TermFrame sent_{};
    bool valid_ = false;
    bool shapes_ = true;
    int col_ = 0, row_ = 0;          // the terminal's cursor; 0 when unknown
    int attr_ = -1;                  // the terminal's drawing attribute; -1 unknown
    int cursorShown_ = -1;           // -1 unknown
};
