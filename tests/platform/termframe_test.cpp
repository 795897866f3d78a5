// The frame encoder: what it sends, read back by a terminal emulator,
// must be the frame, however the frames before it looked.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

extern "C" {
#include <vterm.h>
}

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/termcaps.h"
#include "platform/termframe.h"

namespace {

class EmulatedTerminal {
public:
    explicit EmulatedTerminal(int cols = SCREEN_COLS, int rows = SCREEN_ROWS) : cols_(cols), rows_(rows) {
        vt_ = vterm_new(rows, cols);
        vterm_set_utf8(vt_, 1);
        screen_ = vterm_obtain_screen(vt_);
        static const VTermScreenCallbacks callbacks = [] {
            VTermScreenCallbacks c{};
            c.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
                if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<EmulatedTerminal*>(user)->visible_ = val->boolean;
                return 1;
            };
            return c;
        }();
        vterm_screen_set_callbacks(screen_, &callbacks, this);
        vterm_screen_reset(screen_, 1);
    }
    ~EmulatedTerminal() { vterm_free(vt_); }

    void Feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

    // Every difference between the emulated screen and `frame`, described;
    // the frame's `rows` rows at `place`, and blanks around it.
    std::string Differences(const TermFrame& frame, const FramePlace& place = FramePlace{}) const {
        static const int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        std::string out;
        for (int termRow = 0; termRow < rows_; termRow++) {
            for (int termCol = 0; termCol < cols_; termCol++) {
                VTermScreenCell cell;
                vterm_screen_get_cell(screen_, VTermPos{termRow, termCol}, &cell);
                int row = termRow - place.top, col = termCol - place.left;
                if (out.size() > 300) return out + "...";
                if (row < 0 || row >= place.rows || col < 0 || col >= SCREEN_COLS) {
                    bool blank = (cell.chars[0] == 0 || cell.chars[0] == ' ') && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
                    if (!blank) out += "outside " + std::to_string(termCol + 1) + "," + std::to_string(termRow + 1) + "; ";
                    continue;
                }
                int attr = frame.attr[row][col], fg = attr & 15;
                // An erased cell holds no character: it shows a blank.
                uint32_t shown = cell.chars[0] ? cell.chars[0] : ' ';
                bool same = shown == Cp437ToUnicode(frame.ch[row][col]) &&
                            VTERM_COLOR_IS_INDEXED(&cell.fg) && VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                            cell.fg.indexed.idx == ((fg & 8) | kAnsiOfDos[fg & 7]) &&
                            cell.bg.indexed.idx == kAnsiOfDos[(attr >> 4) & 7] &&
                            cell.attrs.blink == ((attr & 0x80) != 0) && !cell.attrs.bold;
                if (!same) out += "cell " + std::to_string(col + 1) + "," + std::to_string(row + 1) + "; ";
            }
        }
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        if (pos.col + 1 != frame.cursorCol + place.left || pos.row + 1 != frame.cursorRow + place.top)
            out += "cursor position; ";
        if (visible_ != frame.cursorVisible) out += "cursor visibility; ";
        return out;
    }

    // Every cell as the terminal shows it (glyph, colours, reverse, bold,
    // blink) and the cursor, for comparing two terminals.
    std::string Cells() const {
        std::string out;
        for (int row = 0; row < SCREEN_ROWS; row++) {
            for (int col = 0; col < SCREEN_COLS; col++) {
                VTermScreenCell cell;
                vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
                auto colour = [](const VTermColor& c) {
                    if (VTERM_COLOR_IS_DEFAULT_FG(&c) || VTERM_COLOR_IS_DEFAULT_BG(&c)) return std::string("d");
                    return VTERM_COLOR_IS_INDEXED(&c) ? std::to_string(c.indexed.idx) : std::string("rgb");
                };
                out += std::to_string(cell.chars[0] ? cell.chars[0] : ' ') + "/" + colour(cell.fg) + "/" + colour(cell.bg) + "/" +
                       std::to_string(cell.attrs.reverse) + std::to_string(cell.attrs.bold) +
                       std::to_string(cell.attrs.blink) + " ";
            }
            out += "\n";
        }
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        return out + "cursor " + std::to_string(pos.row) + "," + std::to_string(pos.col) + (visible_ ? " shown" : " hidden");
    }
    bool Reverse(int col, int row) const {
        VTermScreenCell cell;
        vterm_screen_get_cell(screen_, VTermPos{row - 1, col - 1}, &cell);
        return cell.attrs.reverse;
    }

private:
    int cols_, rows_;
    VTerm* vt_;
    VTermScreen* screen_;
    bool visible_ = true;
};

void FillFrame(TermFrame& frame, unsigned char ch, unsigned char attr) {
    for (auto& row : frame.ch) for (auto& c : row) c = ch;
    for (auto& row : frame.attr) for (auto& a : row) a = attr;
    frame.cursorCol = frame.cursorRow = 1;
    frame.cursorVisible = true;
}

TEST(FrameEncoder, RandomChangesArriveExactly) {
    std::mt19937 random(1234);
    TermFrame frame;
    FillFrame(frame, ' ', 0x07);
    FrameEncoder encoder;
    EmulatedTerminal terminal;
    for (int step = 0; step < 60; step++) {
        // Small edits and whole repaints, any byte, any attribute with blink.
        int edits = step % 10 == 0 ? 2000 : static_cast<int>(random() % 40);
        for (int i = 0; i < edits; i++) {
            int cell = static_cast<int>(random() % 2000);
            frame.ch[cell / 80][cell % 80] = static_cast<unsigned char>(random());
            frame.attr[cell / 80][cell % 80] = static_cast<unsigned char>(random());
        }
        frame.cursorCol = 1 + static_cast<int>(random() % 80);
        frame.cursorRow = 1 + static_cast<int>(random() % 25);
        frame.cursorVisible = random() % 2;
        std::string out;
        encoder.Encode(frame, out);
        terminal.Feed(out);
        ASSERT_EQ(terminal.Differences(frame), "") << "step " << step;
    }
}

TEST(FrameEncoder, SendsOnlyWhatChanged) {
    TermFrame frame;
    FillFrame(frame, ' ', 0x07);
    FrameEncoder encoder;
    EmulatedTerminal terminal;
    std::string first;
    encoder.Encode(frame, first);
    terminal.Feed(first);
    EXPECT_GT(first.size(), 2000u);

    std::string again;
    encoder.Encode(frame, again);
    EXPECT_EQ(again, "") << "an unchanged frame sends nothing";

    // The highlight moves: two rows change colour.
    for (int col = 0; col < SCREEN_COLS; col++) {
        frame.attr[4][col] = 0x4F;
        frame.attr[5][col] = 0x1F;
        frame.ch[4][col] = 'x';
    }
    std::string moved;
    encoder.Encode(frame, moved);
    terminal.Feed(moved);
    EXPECT_EQ(terminal.Differences(frame), "");
    EXPECT_LE(moved.size(), 2u * 80 + 30) << "two rows of cells and their colours";

    encoder.Invalidate();
    std::string redraw;
    encoder.Encode(frame, redraw);
    EXPECT_EQ(redraw.substr(0, 11), "\x1b[0m\x1b[H\x1b[2J") << "a redraw clears first";
    EXPECT_GT(redraw.size(), 2000u);
}

// Frames of the menu program's screens, drawn straight into a frame.
void PutText(TermFrame& f, int col, int row, const std::string& text, int attr) {
    for (size_t i = 0; i < text.size() && col + (int)i <= SCREEN_COLS; i++) {
        f.ch[row - 1][col - 1 + i] = static_cast<unsigned char>(text[i]);
        f.attr[row - 1][col - 1 + i] = static_cast<unsigned char>(attr);
    }
}

std::string Centred(const std::string& text) {
    std::string row((SCREEN_COLS - text.size()) / 2, ' ');
    row += text;
    return row + std::string(SCREEN_COLS - row.size(), ' ');
}

// The main menu with the highlight on `highlight` and the info line at `pos`.
TermFrame MenuFrame(int highlight, int pos) {
    TermFrame f;
    FillFrame(f, ' ', 0x07);
    std::string ring = " . . . . . . Harbourne - Release Version 6.30 . . . . . . TIME: 12:00:00 . . . . . . "
                       "HARD DRIVE SPACE: 12345678901 BYTES . . . . . .  1000 MENU ITEMS LISTED . . . . . ";
    std::string window;
    for (int k = 0; k < SCREEN_COLS; k++) window += ring[(pos + k) % ring.size()];
    PutText(f, 1, 1, window, 0x1F);
    PutText(f, 1, 2, "Main Menu:", 0x0F);
    for (int row = 3; row <= 23; row++)
        PutText(f, 1, row, Centred(row == 3 ? "EXIT FROM MENU" : "Program_" + std::to_string(1000 + row)),
                row == highlight ? 0x4F : 0x07);
    PutText(f, 1, 25, Centred("Cursor, letter etc. to move. <ENTER> to run. <ESCAPE> to exit"), 0x1F);
    f.cursorCol = 1;
    f.cursorRow = 2;
    f.cursorVisible = false;
    return f;
}

// A form: fields on a cleared screen, the cursor shown in the one typed into.
TermFrame FormFrame(const std::string& typed) {
    TermFrame f;
    FillFrame(f, ' ', 0x07);
    PutText(f, 1, 1, Centred("Create a new batch file"), 0x1F);
    PutText(f, 2, 3, "Batch file name     : ", 0x0F);
    PutText(f, 24, 3, typed + std::string(8 - typed.size(), '_'), 0x70);
    PutText(f, 2, 4, "Program description : ", 0x0F);
    f.cursorCol = 24 + (int)typed.size();
    f.cursorRow = 3;
    f.cursorVisible = true;
    return f;
}

// A screen-saver frame: letter-spaced text, every row at its own offset.
TermFrame SaverFrame(int pos, int sway) {
    static std::string text = [] {
        std::string plain = "Press a key to return to the Menu program...... The Harbourne team. ", spaced;
        for (int i = 0; i < 8; i++)
            for (char c : plain) spaced += std::string(1, c) + "  ";
        return spaced;
    }();
    TermFrame f;
    FillFrame(f, ' ', 0x07);
    for (int row = 1; row <= 24; row++) {
        int start = pos + sway * (13 - row);
        for (int col = 0; col < SCREEN_COLS; col++) f.ch[row - 1][col] = text[(start + col) % text.size()];
    }
    f.cursorCol = 1;
    f.cursorRow = 25;
    f.cursorVisible = false;
    return f;
}

// The same frames sent with each terminal's cheaper ways (erase runs,
// cursor moves, delete/insert characters) and sent plainly arrive as the
// same screen, cell for cell; with colour each arrives as its frame.
TEST(FrameEncoder, EveryTerminalShowsTheSameScreenWithOrWithoutItsCheaperWays) {
    struct Step { const char* what; TermFrame frame; bool redraw; };
    const Step steps[] = {
        {"first frame", MenuFrame(3, 0), false},
        {"highlight move", MenuFrame(4, 0), false},
        {"info-line step", MenuFrame(4, 1), false},
        {"info-line steps", MenuFrame(4, 3), false},
        {"a form", FormFrame(""), false},
        {"a form field typed", FormFrame("fs5"), false},
        {"saver", SaverFrame(150, 0), false},
        {"saver frame", SaverFrame(151, 1), false},
        {"saver frame back", SaverFrame(152, 0), false},
        {"full redraw", SaverFrame(152, 0), true},
        {"menu again", MenuFrame(5, 7), false},
    };
    for (const char* term : {"xterm", "xterm-256color", "screen", "tmux-256color", "linux", "vt220", ""}) {
        SCOPED_TRACE(std::string("TERM=") + term);
        TermCaps caps = LoadTermCaps(term);
        TermCaps plain = caps;
        plain.bce = false;
        plain.ech = plain.el = plain.dch = plain.ich = "";
        bool colour = !caps.setaf.empty();
        FrameEncoder cheap, full;
        cheap.SetCaps(caps);
        full.SetCaps(plain);
        EmulatedTerminal cheapTerm, fullTerm;
        for (const Step& step : steps) {
            if (step.redraw) {
                cheap.Invalidate();
                full.Invalidate();
            }
            std::string a, b;
            cheap.Encode(step.frame, a);
            full.Encode(step.frame, b);
            cheapTerm.Feed(a);
            fullTerm.Feed(b);
            std::string cheapCells = cheapTerm.Cells(), fullCells = fullTerm.Cells();
            ASSERT_EQ(cheapCells.size(), fullCells.size()) << step.what;
            size_t at = std::mismatch(cheapCells.begin(), cheapCells.end(), fullCells.begin()).first - cheapCells.begin();
            ASSERT_EQ(at, cheapCells.size()) << step.what << ": first difference at row "
                                             << std::count(cheapCells.begin(), cheapCells.begin() + at, '\n') + 1;
            if (colour) {
                ASSERT_EQ(cheapTerm.Differences(step.frame), "") << step.what;
            }
            EXPECT_LE(a.size(), b.size()) << step.what;
            for (unsigned char byte : a) ASSERT_TRUE(byte >= 0x20 || byte == 0x1b) << step.what << ": C0 byte " << int(byte);
        }
        if (!colour) {
            EXPECT_TRUE(cheapTerm.Reverse(40, 5)) << "the highlight shows in reverse video";
            EXPECT_FALSE(cheapTerm.Reverse(40, 6));
        }
    }
}

// What a step of the menu costs on xterm: the figures the presenter is
// built for.
TEST(FrameEncoder, MenuStepsCostWhatChanged) {
    FrameEncoder encoder;
    encoder.SetCaps(LoadTermCaps("xterm-256color"));
    auto bytes = [&encoder](const TermFrame& f) {
        std::string out;
        encoder.Encode(f, out);
        return out.size();
    };
    bytes(MenuFrame(3, 0));
    size_t highlight = bytes(MenuFrame(4, 0));
    EXPECT_LE(highlight, 110u) << "highlight move";
    bytes(MenuFrame(4, 1));
    std::string step;
    encoder.Encode(MenuFrame(4, 2), step);
    EXPECT_LE(step.size(), 20u) << "info-line step: " << testing::PrintToString(step);
    bytes(SaverFrame(150, 0));
    size_t saver = bytes(SaverFrame(151, 1)) + bytes(SaverFrame(152, 2));
    std::printf("xterm-256color: highlight move, info-line step, two saver frames: %zu, %zu, %zu bytes\n",
                highlight, step.size(), saver);
    EXPECT_LE(saver * 20, 30000u) << "two saver frames; 40 a second";
}

}  // namespace

namespace {

// Delete or insert character (ESC [ n P, ESC [ n @) among the bytes.
bool SendsShifts(const std::string& out) {
    for (size_t at = out.find("\x1b["); at != std::string::npos; at = out.find("\x1b[", at + 1)) {
        size_t end = at + 2;
        while (end < out.size() && out[end] >= '0' && out[end] <= '9') end++;
        if (end < out.size() && (out[end] == 'P' || out[end] == '@')) return true;
    }
    return false;
}

// On a terminal of another size the frame stands at its place: every cell
// of it arrives there and nothing is drawn beside it, whatever the cheaper
// ways would do (a shift or an erase to the end of the row reaches every
// cell to the terminal's edge, so they are left to a terminal 80 wide).
TEST(FrameEncoder, OnAnotherSizeTheFrameArrivesInItsPlaceAndNothingBesideIt) {
    const struct { int cols, rows; FramePlace place; } sizes[] = {
        {120, 40, {20, 7, 25, false}},
        {81, 25, {0, 0, 25, false}},
        {100, 24, {10, 0, 24, false}},
        {80, 24, {0, 0, 24, true}},
    };
    const TermFrame frames[] = {MenuFrame(3, 0), MenuFrame(4, 0), MenuFrame(4, 1), MenuFrame(4, 5),
                                SaverFrame(150, 0), SaverFrame(151, 1), SaverFrame(150, 2),
                                FormFrame(""), FormFrame("fs5"), MenuFrame(6, 9)};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.cols) + "x" + std::to_string(size.rows));
        FrameEncoder encoder;
        encoder.SetCaps(LoadTermCaps("xterm-256color"));
        EmulatedTerminal terminal(size.cols, size.rows);
        bool shifted = false;
        for (size_t i = 0; i < std::size(frames); i++) {
            TermFrame frame = frames[i];
            frame.cursorRow = std::min(frame.cursorRow, size.place.rows);
            std::string out;
            encoder.Encode(frame, out, size.place);
            terminal.Feed(out);
            ASSERT_EQ(terminal.Differences(frame, size.place), "") << "frame " << i;
            shifted = shifted || SendsShifts(out);
        }
        EXPECT_EQ(shifted, size.place.wholeWidth) << "shifts only where a row ends at the edge";
    }
}

}  // namespace
