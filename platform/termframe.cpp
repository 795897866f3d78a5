// Frame encoding for ANSI terminals.  Like a screen-update library, it keeps
// the last frame sent and sends only the cells that differ, moving the
// cursor and changing colours only where a changed cell needs it.
#include "platform/termframe.h"

#include <cstdio>

#include "platform/cp437.h"

void CaptureFrame(TermFrame& frame) {
    for (int row = 0; row < SCREEN_ROWS; row++) {
        for (int col = 0; col < SCREEN_COLS; col++) {
            frame.ch[row][col] = ScreenChar(col + 1, row + 1);
            frame.attr[row][col] = ScreenAttr(col + 1, row + 1);
        }
    }
    frame.cursorCol = WhereX();
    frame.cursorRow = WhereY();
    frame.cursorVisible = GetCursorType() != CURSOR_HIDDEN;
}

int DosToAnsiColour(int dos) {
    static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsi[dos & 7];
}

void FrameEncoder::MoveTo(int col, int row, std::string& out) {
    if (col == col_ && row == row_) return;
    char buf[24];
    if (col == 1) std::snprintf(buf, sizeof buf, "\x1b[%dH", row);
    else std::snprintf(buf, sizeof buf, "\x1b[%d;%dH", row, col);
    out += buf;
    col_ = col;
    row_ = row;
}

// Bright foregrounds use 90-97 rather than bold, so that a terminal showing
// bold as a heavier font still gets the colour.  The background's high bit
// is blink, as on a colour text screen.
void FrameEncoder::SetAttr(int attr, std::string& out) {
    if (attr == attr_) return;
    bool reset = attr_ < 0 || ((attr_ & 0x80) && !(attr & 0x80));
    std::string sgr = reset ? "0" : "";
    auto add = [&sgr](int n) {
        if (!sgr.empty()) sgr += ';';
        sgr += std::to_string(n);
    };
    int fg = attr & 15;
    if (reset || fg != (attr_ & 15)) add((fg < 8 ? 30 : 90) + DosToAnsiColour(fg));
    if (reset || ((attr >> 4) & 7) != ((attr_ >> 4) & 7)) add(40 + DosToAnsiColour(attr >> 4));
    if ((attr & 0x80) && (reset || !(attr_ & 0x80))) add(5);
    out += "\x1b[" + sgr + "m";
    attr_ = attr;
}

void FrameEncoder::SetCursorVisible(bool visible, std::string& out) {
    if (cursorShown_ == static_cast<int>(visible)) return;
    // Shown, the cursor is the text screen's blinking underline.
    if (visible) out += shapes_ ? "\x1b[3 q\x1b[?25h" : "\x1b[?25h";
    else out += "\x1b[?25l";
    cursorShown_ = visible;
}

void FrameEncoder::Encode(const TermFrame& frame, std::string& out) {
    if (!valid_) {
        out += "\x1b[0m\x1b[H\x1b[2J";
        col_ = row_ = 1;
        attr_ = -1;
        cursorShown_ = -1;
    }
    for (int row = 0; row < SCREEN_ROWS; row++) {
        for (int col = 0; col < SCREEN_COLS; col++) {
            unsigned char ch = frame.ch[row][col], attr = frame.attr[row][col];
            if (valid_ && ch == sent_.ch[row][col] && attr == sent_.attr[row][col]) continue;
            MoveTo(col + 1, row + 1, out);
            SetAttr(attr, out);
            char glyph[4];
            out.append(glyph, Cp437ToUtf8(ch, glyph));
            // After the last column the terminal holds a pending wrap: its
            // cursor position is not to be relied on.
            col_ = col + 1 < SCREEN_COLS ? col_ + 1 : 0;
        }
    }
    MoveTo(frame.cursorCol, frame.cursorRow, out);
    SetCursorVisible(frame.cursorVisible, out);
    sent_ = frame;
    valid_ = true;
}
