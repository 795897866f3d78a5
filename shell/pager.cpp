#include "shell/pager.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "shell/interrupt.h"

namespace {

constexpr int kTab = 8;

// The line cut where the screen would wrap it: tabs reach the next tab
// stop, each character of UTF-8 text takes one column.  Never empty: an
// empty line takes a row too.
std::vector<std::string> ScreenRows(const std::string& line, int cols) {
    std::vector<std::string> rows(1);
    int col = 0;
    for (char c : line) {
        bool continuation = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
        int width = c == '\t' ? kTab - col % kTab : continuation || static_cast<unsigned char>(c) < 0x20 ? 0 : 1;
        if (col + width > cols) {
            rows.emplace_back();
            col = 0;
            if (c == '\t') width = kTab;
        }
        rows.back() += c;
        col += width;
    }
    return rows;
}

}  // namespace

Pager::Pager(CommandContext& ctx) : ctx_(ctx) {
    int fd = ctx.Out().Fd();
    paging_ = fd >= 0 && isatty(fd);
    winsize ws{};
    if (paging_ && ioctl(fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row >= 2 && ws.ws_col >= 1) {
        pageRows_ = ws.ws_row - 1;
        cols_ = ws.ws_col;
    }
}

bool Pager::Line(const std::string& text) {
    if (stopped_) return false;
    if (!paging_) {
        ctx_.Say(text + "\n");
        return true;
    }
    std::vector<std::string> rows = ScreenRows(text, cols_);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!Row(rows[i], i + 1 == rows.size())) return false;
    return true;
}

// The prompt comes only before a row that is there to show, so that text
// that ends just at the bottom of a screen ends without one.
bool Pager::Row(const std::string& piece, bool lineEnds) {
    if (rowsShown_ == pageRows_) {
        ctx_.Say("-- More --");
        int key = ctx_.Keyboard().ReadKeyBefore(kNoDeadline);
        ctx_.Say("\n");
        if (key < 0) {
            stopped_ = true;
            return false;
        }
        rowsShown_ = 0;
    }
    // A row filled to the last column wraps by itself on the terminal.
    ctx_.Say(piece + (lineEnds ? "\n" : ""));
    ++rowsShown_;
    return true;
}
