// Replaying a program's output sequence by sequence into libvterm.
#include "tests/support/replay.h"

extern "C" {
#include <vterm.h>
}

Replay::Replay(const std::string& raw, int cols, int rows) : raw_(raw), cols_(cols) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    vterm_screen_reset(screen_, 1);
}

Replay::~Replay() { vterm_free(vt_); }

bool Replay::RunUntil(const std::function<bool(const Replay&)>& seen) {
    while (at_ < raw_.size()) {
        size_t next = raw_.find('\x1b', at_ + 1);
        if (next == std::string::npos) next = raw_.size();
        vterm_input_write(vt_, raw_.data() + at_, next - at_);
        at_ = next;
        if (seen(*this)) return true;
    }
    return false;
}

std::string Replay::Row(int row) const {
    std::string out;
    for (int col = 0; col < cols_; col++) {
        VTermScreenCell cell;
        VTermPos pos{row - 1, col};
        vterm_screen_get_cell(screen_, pos, &cell);
        out += cell.chars[0] && cell.chars[0] < 128 ? (char)cell.chars[0] : ' ';
    }
    return out;
}
