// Frame encoding.  Like a screen-update library it compares the frame with
// the last one sent and sends only the cells that differ, row by row, and
// for each row the cheapest of what the terminal offers: the changed cells
// alone (moving over unchanged runs, erasing runs of blanks where the
// terminal erases in the current background), or the row shifted with
// delete/insert character and only the cells that came in written.
#include "platform/termframe.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "platform/cp437.h"

namespace {

constexpr int COLS = FRAME_COLS;
constexpr int MAX_SHIFT = 20;         // a wider shift is cheaper sent as cells
constexpr int MIN_ERASE = 6;          // a shorter blank run is cheaper written

const char kAnsiCup[] = "\x1b[%i%p1%d;%p2%dH";

// The encoding in progress: the terminal's state as the bytes so far leave
// it.  Columns and rows are the frame's; the place turns them into the
// terminal's.
struct Pen {
    const TermCaps& caps;
    const FramePlace& place;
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

int Digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

void AppendNum(std::string& out, int n) {
    if (n >= 100) out += char('0' + n / 100);
    if (n >= 10) out += char('0' + n / 10 % 10);
    out += char('0' + n % 10);
}

// The shortest way from the pen's cursor to col, row (1-based).  Unchanged
// cells just before the target, in the pen's colours, may simply be
// written again: fewer bytes than a cursor move.  Lengths are worked out
// before anything is formatted, as this runs for every changed cell.
void MoveTo(Pen& p, const TermFrame& f, int col, int row) {
    if (col == p.col && row == p.row) return;
    int fromCol = p.col, fromRow = p.row;
    p.col = col;
    p.row = row;
    int termCol = col + p.place.left, termRow = row + p.place.top;
    if (p.caps.cup != kAnsiCup) {
        p.out += CapParam(p.caps.cup, termRow - 1, termCol - 1);
        return;
    }
    int cupLen = termCol == 1 ? (termRow == 1 ? 3 : 3 + Digits(termRow)) : 4 + Digits(termRow) + Digits(termCol);
    if (fromRow == row && fromCol > 0 && col > fromCol) {
        int gap = col - fromCol;
        bool again = gap < cupLen && gap <= 3 + Digits(gap);
        for (int c = fromCol; again && c < col; c++) {
            unsigned char ch = f.ch[row - 1][c - 1];
            again = f.attr[row - 1][c - 1] == p.attr && ch >= 0x20 && ch < 0x7F;   // one byte each
        }
        if (again) {
            p.out.append(reinterpret_cast<const char*>(&f.ch[row - 1][fromCol - 1]), (size_t)gap);
            return;
        }
        if (3 + Digits(gap) < cupLen) {
            p.out += "\x1b[";
            AppendNum(p.out, gap);
            p.out += 'C';
            return;
        }
    }
    p.out += "\x1b[";
    if (termCol == 1 && termRow == 1) {
        p.out += 'H';
        return;
    }
    AppendNum(p.out, termRow);
    if (termCol > 1) {
        p.out += ';';
        AppendNum(p.out, termCol);
    }
    p.out += 'H';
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
// Gives up once the bytes pass `limit` (another way is known to be cheaper).
void PlainRow(Pen& p, const TermShown& shown, const TermFrame& f, int row, size_t limit) {
    for (int col = 1; col <= COLS && p.out.size() <= limit;) {
        if (shown.valid && SameCell(shown.frame, row - 1, col - 1, f, row - 1, col - 1)) {
            col++;
            continue;
        }
        int blanks = BlankRun(f, row, col);
        int attr = f.attr[row - 1][col - 1];
        // Erasing to the end of the row reaches the terminal's edge.
        bool toEnd = col + blanks > COLS && p.place.wholeWidth;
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
    const std::string& many = shift > 0 ? p.caps.dch : p.caps.ich;
    if (k == 1 && !one.empty()) {
        p.out += one;
    } else if (many == (shift > 0 ? "\x1b[%p1%dP" : "\x1b[%p1%d@")) {
        // The ANSI form, as nearly every entry has it, without the parser.
        p.out += "\x1b[";
        AppendNum(p.out, k);
        p.out += shift > 0 ? 'P' : '@';
    } else {
        p.out += CapParam(many, k);
    }
    int from = shift > 0 ? COLS - k + 1 : 1, to = shift > 0 ? COLS : k;
    for (int col = from; col <= to; col++) PutCell(p, f, col, row);
}

// The row the cheapest way: a shift when the row is the old one shifted,
// the changed cells when they cost less; each encoded from the same state.
void EncodeRow(Pen& p, const TermShown& shown, const TermFrame& f, int row) {
    if (shown.valid && std::memcmp(shown.frame.ch[row - 1], f.ch[row - 1], COLS) == 0 &&
        std::memcmp(shown.frame.attr[row - 1], f.attr[row - 1], COLS) == 0)
        return;
    std::string shifted;
    Pen viaShift{p.caps, p.place, shifted, p.col, p.row, p.attr};
    // A shift moves every cell up to the terminal's edge.
    bool canShift = shown.valid && p.place.wholeWidth && !p.caps.dch.empty() && !p.caps.ich.empty();
    for (int shift = -MAX_SHIFT; canShift && shift <= MAX_SHIFT; shift++) {
        if (shift == 0 || !Shifted(shown.frame, f, row, shift)) continue;
        ShiftedRow(viaShift, f, row, shift);
        break;
    }
    std::string plain;
    Pen viaCells{p.caps, p.place, plain, p.col, p.row, p.attr};
    PlainRow(viaCells, shown, f, row, shifted.empty() ? SIZE_MAX : shifted.size());
    const Pen& best = !shifted.empty() && shifted.size() < plain.size() ? viaShift : viaCells;
    p.out += best.out;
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

TermShown EncodeFrame(const TermShown& shown, const TermFrame& next, const TermCaps& caps, std::string& out,
                      const FramePlace& place) {
    TermShown after = shown;
    if (!shown.valid) {
        // Keypad application mode and mouse reports with every full
        // redraw: at the start and after anything else had the terminal (a
        // stop, a resize).
        out += caps.smkx + caps.mouseOn + PlainColours(caps) + caps.clear;
        // The clear leaves the cursor in the terminal's corner.
        bool corner = place.left == 0 && place.top == 0;
        after.col = after.row = corner ? 1 : 0;
        after.attr = -1;
        after.cursorShown = -1;
    }
    Pen p{caps, place, out, after.col, after.row, after.attr};
    int rows = place.rows < FRAME_ROWS ? place.rows : FRAME_ROWS;
    for (int row = 1; row <= rows; row++) EncodeRow(p, shown, next, row);
    MoveTo(p, next, next.cursorCol, next.cursorRow);
    after.col = p.col;
    after.row = p.row;
    after.attr = p.attr;
    SetCursorVisible(after, caps, next.cursorVisible, out);
    after.frame = next;
    after.valid = true;
    return after;
}
