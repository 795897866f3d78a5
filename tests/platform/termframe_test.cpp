// The frame encoder: what it sends, read back by a terminal emulator,
// must be the frame, however the frames before it looked.
#include <gtest/gtest.h>

#include <random>
#include <string>

extern "C" {
#include <vterm.h>
}

#include "platform/cp437.h"
#include "platform/termframe.h"

namespace {

class EmulatedTerminal {
public:
    EmulatedTerminal() {
        vt_ = vterm_new(SCREEN_ROWS, SCREEN_COLS);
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

    // Every difference between the emulated screen and `frame`, described.
    std::string Differences(const TermFrame& frame) const {
        static const int kAnsiOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        std::string out;
        for (int row = 0; row < SCREEN_ROWS; row++) {
            for (int col = 0; col < SCREEN_COLS; col++) {
                VTermScreenCell cell;
                vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell);
                int attr = frame.attr[row][col], fg = attr & 15;
                bool same = cell.chars[0] == Cp437ToUnicode(frame.ch[row][col]) &&
                            VTERM_COLOR_IS_INDEXED(&cell.fg) && VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                            cell.fg.indexed.idx == ((fg & 8) | kAnsiOfDos[fg & 7]) &&
                            cell.bg.indexed.idx == kAnsiOfDos[(attr >> 4) & 7] &&
                            cell.attrs.blink == ((attr & 0x80) != 0) && !cell.attrs.bold;
                if (!same) out += "cell " + std::to_string(col + 1) + "," + std::to_string(row + 1) + "; ";
            }
        }
        VTermPos pos;
        vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
        if (pos.col + 1 != frame.cursorCol || pos.row + 1 != frame.cursorRow) out += "cursor position; ";
        if (visible_ != frame.cursorVisible) out += "cursor visibility; ";
        return out;
    }

private:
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

}  // namespace
