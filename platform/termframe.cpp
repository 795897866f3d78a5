// Frame encoding.  Like a screen-update library it compares the frame with
// the last one sent and sends only the cells that differ, row by row, and
// for each row the cheapest of what the terminal offers: the changed cells
// alone (moving over unchanged runs, erasing runs of blanks where the
// terminal erases in the current background), or the row shifted with
// delete/insert character and only the cells that came in written.
#include "platform/termframe.h"

#include <cstdio>

#include "platform/cp437.h"

namespace {

constexpr int COLS = FRAME_COLS, ROWS = FRAME_ROWS;
constexpr int MAX_SHIFT = 20;         // a wider shift is cheaper sent as cells
constexpr int MIN_ERASE = 6;          // a shorter blank run is cheaper written

const char kAnsiCup[] = "\x1b[%i%p1%d;%p2%dH";

// The encoding in progress: the terminal's state as the bytes so far leave it.
struct Pen {
    const TermCaps& caps;
    std::string& out;
    int col, row, attr;
};

bool SameCell(const TermFrame& a, int ar, int ac, const TermFrame& b, int br, int bc) {
    return a.ch[ar][ac] == b.ch[br][bc] && a.attr[ar][ac] == b.attr[br][bc];
}

std::string Num(const char* fmt, int n) {
    char buf[24];
    std::snprintf(buf, sizeof buf, fmt, n);
    return buf;
}

// The shortest way from the pen's cursor to col, row (1-based).  Unchanged
// cells just before the target, in the pen's colours, may simply be
// written again: fewer bytes than a cursor move.
void MoveTo(Pen& p, const TermFrame& f, int col, int row) {
    if (col == p.col && row == p.row) return;
    bool ansi = p.caps.cup == kAnsiCup;
    std::string best = CapParam(p.caps.cup, row - 1, col - 1);
    if (ansi && col == 1) best = row == 1 ? "\x1b[H" : Num("\x1b[%dH", row);
    if (p.row == row && p.col > 0 && col > p.col) {
        std::string again;
        for (int c = p.col; c < col && again.size() < best.size(); c++) {
            if (f.attr[row - 1][c - 1] != p.attr) again.assign(best.size(), '.');
            char glyph[4];
            if (again.size() < best.size()) again.append(glyph, Cp437ToUtf8(f.ch[row - 1][c - 1], glyph));
        }
        if (again.size() < best.size()) best = again;
        if (ansi && col - p.col > 1) {
            std::string right = Num("\x1b[%dC", col - p.col);
            if (right.size() < best.size()) best = right;
        }
    }
    p.out += best;
    p.col = col;
    p.row = row;
}

// Colours by the entry's colour capabilities.  Bright foregrounds use
// 90-97 (setaf 8-15) rather than bold, so that a terminal showing bold as a
// heavier font still gets the colour.  The background's high bit is blink,
// as on a colour text screen.
std::string ColourSequence(const TermCaps& caps, int attr, int was) {
    int fg = attr & 15, bg = (attr >> 4) & 7;
    bool reset = was < 0 || ((was & 0x80) && !(attr & 0x80));
    if (caps.ansiColours) {
        std::string sgr = reset ? "0" : "";
        auto add = [&sgr](int n) { sgr += (sgr.empty() ? "" : ";") + std::to_string(n); };
        if (reset || fg != (was & 15)) add((fg < 8 ? 30 : 90) + DosToAnsiColour(fg));
        if (reset || bg != ((was >> 4) & 7)) add(40 + DosToAnsiColour(bg));
        if ((attr & 0x80) && (reset || !(was & 0x80))) add(5);
        return "\x1b[" + sgr + "m";
    }
    std::string s = reset ? caps.sgr0 : "";
    if (reset || fg != (was & 15)) {
        int ansi = DosToAnsiColour(fg);
        if (fg < 8) s += CapParam(caps.setaf, ansi);
        else if (caps.colours >= 16) s += CapParam(caps.setaf, ansi + 8);
        else s += Num("\x1b[9%dm", ansi);   // as the xterm family reads it
    }
    if (reset || bg != ((was >> 4) & 7)) s += CapParam(caps.setab, DosToAnsiColour(bg));
    if ((attr & 0x80) && (reset || !(was & 0x80))) s += caps.blink;
    return s;
}

// Without colour the highlight must still show: any background but black
// is reverse video, a bright foreground bold.
std::string MonoSequence(const TermCaps& caps, int attr, int was) {
    auto look = [](int a) { return (((a >> 4) & 7) != 0) | ((a & 8) ? 2 : 0) | ((a & 0x80) ? 4 : 0); };
    if (was >= 0 && look(attr) == look(was)) return "";
    int l = look(attr);
    std::string s = caps.sgr0;
    if (l & 1) s += caps.rev;
    if (l & 2) s += caps.bold;
    if (l & 4) s += caps.blink;
    return s;
}

void SetAttr(Pen& p, int attr) {
    if (attr == p.attr) return;
    p.out += p.caps.setaf.empty() ? MonoSequence(p.caps, attr, p.attr) : ColourSequence(p.caps, attr, p.attr);
    p.attr = attr;
}

void PutCell(Pen& p, const TermFrame& f, int col, int row) {
    MoveTo(p, f, col, row);
    SetAttr(p, f.attr[row - 1][col - 1]);
    char glyph[4];
    p.out.append(glyph, Cp437ToUtf8(f.ch[row - 1][col - 1], glyph));
    // After the last column the terminal holds a pending wrap: its cursor
    // position is not to be relied on.
    p.col = col < COLS ? col + 1 : 0;
}

// Blanks of one attribute from col on (1-based): how many.
int BlankRun(const TermFrame& f, int row, int col) {
    int attr = f.attr[row - 1][col - 1], n = 0;
    while (col + n <= COLS && f.ch[row - 1][col + n - 1] == ' ' && f.attr[row - 1][col + n - 1] == attr) n++;
    return n;
}

// Erasing fills with the current background only where the entry says so
// (bce); a blinking blank is written as it is.
bool CanErase(const TermCaps& caps, int attr) { return caps.bce && !(attr & 0x80) && !caps.setaf.empty(); }

// The row as changed cells: unchanged runs skipped, blank runs erased.
void PlainRow(Pen& p, const TermShown& shown, const TermFrame& f, int row) {
    for (int col = 1; col <= COLS;) {
        if (shown.valid && SameCell(shown.frame, row - 1, col - 1, f, row - 1, col - 1)) {
            col++;
            continue;
        }
        int blanks = BlankRun(f, row, col);
        int attr = f.attr[row - 1][col - 1];
        bool toEnd = col + blanks > COLS;
        if (blanks >= MIN_ERASE && CanErase(p.caps, attr) && (toEnd ? !p.caps.el.empty() : !p.caps.ech.empty())) {
            MoveTo(p, f, col, row);
            SetAttr(p, attr);
            p.out += toEnd ? p.caps.el : CapParam(p.caps.ech, blanks);
            col += blanks;
            continue;
        }
        PutCell(p, f, col, row);
        col++;
    }
}

// The new row is the old one moved `shift` columns left (> 0) or right
// (< 0), apart from the cells that came in at the end it moved away from.
bool Shifted(const TermFrame& old, const TermFrame& f, int row, int shift) {
    int k = shift > 0 ? shift : -shift;
    for (int c = 0; c + k < COLS; c++) {
        bool same = shift > 0 ? SameCell(f, row - 1, c, old, row - 1, c + k) : SameCell(f, row - 1, c + k, old, row - 1, c);
        if (!same) return false;
    }
    return true;
}

// The row shifted by deleting (or inserting) characters at its start, then
// the cells that came in written.
void ShiftedRow(Pen& p, const TermFrame& f, int row, int shift) {
    MoveTo(p, f, 1, row);
    int k = shift > 0 ? shift : -shift;
    const std::string& one = shift > 0 ? p.caps.dch1 : p.caps.ich1;
    p.out += k == 1 && !one.empty() ? one : CapParam(shift > 0 ? p.caps.dch : p.caps.ich, k);
    int from = shift > 0 ? COLS - k + 1 : 1, to = shift > 0 ? COLS : k;
    for (int col = from; col <= to; col++) PutCell(p, f, col, row);
}

// The row the cheapest way: every candidate encoded from the same state,
// the shortest taken.
void EncodeRow(Pen& p, const TermShown& shown, const TermFrame& f, int row) {
    std::string plain;
    Pen best{p.caps, plain, p.col, p.row, p.attr};
    PlainRow(best, shown, f, row);
    bool canShift = shown.valid && !p.caps.dch.empty() && !p.caps.ich.empty();
    for (int shift = -MAX_SHIFT; canShift && shift <= MAX_SHIFT && !plain.empty(); shift++) {
        if (shift == 0 || !Shifted(shown.frame, f, row, shift)) continue;
        std::string bytes;
        Pen trial{p.caps, bytes, p.col, p.row, p.attr};
        ShiftedRow(trial, f, row, shift);
        if (bytes.size() < plain.size()) {
            plain.swap(bytes);
            best.col = trial.col;
            best.row = trial.row;
            best.attr = trial.attr;
        }
    }
    p.out += plain;
    p.col = best.col;
    p.row = best.row;
    p.attr = best.attr;
}

void SetCursorVisible(TermShown& s, const TermCaps& caps, bool visible, std::string& out) {
    if (s.cursorShown == static_cast<int>(visible)) return;
    // Shown, the cursor is the text screen's blinking underline.
    out += visible ? caps.cnorm + caps.underlineCursor : caps.civis;
    s.cursorShown = visible;
}

}  // namespace

std::string PlainColours(const TermCaps& caps) { return caps.ansiColours ? "\x1b[0m" : caps.sgr0; }

int DosToAnsiColour(int dos) {
    static const int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    return kAnsi[dos & 7];
}

TermShown EncodeFrame(const TermShown& shown, const TermFrame& next, const TermCaps& caps, std::string& out) {
    TermShown after = shown;
    if (!shown.valid) {
        // Keypad application mode with every full redraw: at the start and
        // after anything else had the terminal (a stop, a resize).
        out += caps.smkx + PlainColours(caps) + caps.clear;
        after.col = after.row = 1;
        after.attr = -1;
        after.cursorShown = -1;
    }
    Pen p{caps, out, after.col, after.row, after.attr};
    for (int row = 1; row <= ROWS; row++) EncodeRow(p, shown, next, row);
    MoveTo(p, next, next.cursorCol, next.cursorRow);
    after.col = p.col;
    after.row = p.row;
    after.attr = p.attr;
    SetCursorVisible(after, caps, next.cursorVisible, out);
    after.frame = next;
    after.valid = true;
    return after;
}
