// What a program sent, replayed into a terminal of its own: the screen at
// the first moment a condition holds between two escape sequences, for a
// screen the user saw for an instant only (a report that scrolls by).
#pragma once

#include <functional>
#include <string>

struct VTerm;
struct VTermScreen;

class Replay {
public:
    explicit Replay(const std::string& raw, int cols = 80, int rows = 25);
    ~Replay();
    Replay(const Replay&) = delete;
    Replay& operator=(const Replay&) = delete;

    // Feeds the output on until `seen` holds; false when it never did.
    bool RunUntil(const std::function<bool(const Replay&)>& seen);
    std::string Row(int row) const;     // 1-based; characters beyond ASCII as blanks

private:
    std::string raw_;
    size_t at_ = 0;
    int cols_;
    VTerm* vt_;
    VTermScreen* screen_;
};
