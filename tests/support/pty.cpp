// PtyTerm: a program in a pseudo-terminal, its output fed into libvterm.
// What libvterm answers (a status request) goes back to the program, as a
// terminal's answers do; the program reads it besides what the test types.
#include "tests/support/pty.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

extern "C" {
#include <vterm.h>
}

namespace {

double SecondsNow() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// libvterm numbers the palette in ANSI order (1 red, 4 blue); the tests
// speak DOS colours (1 blue, 4 red).  Bright colours are 8-15 in both.
int AnsiToDos(int index) {
    static const int kDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (index < 0 || index > 15) return -1;
    return (index & 8) | kDos[index & 7];
}


// The programs keep their data (the prompt's history, the default drive C:)
// under XDG_DATA_HOME: a test gives them a directory of its own, so that the
// user's own data is never touched.  Made once per test program, removed at
// its end.
const std::string& TestDataHome() {
    struct Dir {
        std::string path;
        Dir() {
            char name[] = "/tmp/harbourne-data-XXXXXX";
            if (mkdtemp(name)) path = name;
        }
        ~Dir() {
            std::error_code ec;
            if (!path.empty()) std::filesystem::remove_all(path, ec);
        }
    };
    static Dir dir;
    return dir.path;
}

[[noreturn]] void ExecChild(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env, const std::string& cwd) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("XDG_DATA_HOME", TestDataHome().c_str(), 1);
    for (const std::string& e : env) {
        size_t eq = e.find('=');
        if (eq != std::string::npos) setenv(e.substr(0, eq).c_str(), e.c_str() + eq + 1, 1);
    }
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(126);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

}  // namespace

PtyTerm::PtyTerm(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 const std::string& cwd, int cols, int rows)
    : cols_(cols), rows_(rows) {
    vt_ = vterm_new(rows, cols);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(
        vt_, [](const char* bytes, size_t len, void* user) {
            auto* self = static_cast<PtyTerm*>(user);
            if (self->answering_) self->answers_.append(bytes, len);
        },
        this);
    screen_ = vterm_obtain_screen(vt_);
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.settermprop = [](VTermProp prop, VTermValue* val, void* user) {
            return PtyTerm::OnSettermprop(prop, val, user);
        };
        c.damage = [](VTermRect rect, void* user) {
            static_cast<PtyTerm*>(user)->CheckOutside(rect.start_row, rect.end_row, rect.start_col, rect.end_col);
            return 1;
        };
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    vterm_screen_reset(screen_, 1);

    struct winsize ws {};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    TestDataHome();                             // made here, not in the child
    pid_ = forkpty(&masterFd_, nullptr, nullptr, &ws);
    if (pid_ == 0) ExecChild(argv, env, cwd);
}

PtyTerm::~PtyTerm() {
    if (pid_ > 0 && !exited_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (masterFd_ >= 0) close(masterFd_);
    vterm_free(vt_);
}

int PtyTerm::OnSettermprop(int prop, void* val, void* user) {
    auto* self = static_cast<PtyTerm*>(user);
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursorVisible_ = static_cast<VTermValue*>(val)->boolean;
    return 1;
}

// Reads what the program has written, waiting up to timeoutMs for the
// first bytes, then takes whatever else is ready.  Read slowly, it takes
// only what the rate has allowed since the last read (never more than a
// tenth of a second of it at once), sleeping within timeoutMs for more.
// Notices the program's end.
void PtyTerm::ReadAvailable(int timeoutMs) {
    if (masterFd_ < 0) return;
    struct pollfd fd = {masterFd_, POLLIN, 0};
    double end = SecondsNow() + timeoutMs / 1000.0;
    int wait = timeoutMs;
    for (;;) {
        size_t room = 4096;
        if (readRate_ > 0) {
            double now = SecondsNow();
            readBudget_ = std::min(readBudget_ + (now - budgetAt_) * readRate_, readRate_ / 10.0);
            budgetAt_ = now;
            if (readBudget_ < 1) {
                double untilByte = (1 - readBudget_) / readRate_;
                if (now + untilByte > end) break;
                usleep(static_cast<useconds_t>(untilByte * 1e6) + 1);
                continue;
            }
            room = std::min<size_t>(room, static_cast<size_t>(readBudget_));
            wait = std::max(0, static_cast<int>((end - now) * 1000));
        }
        if (poll(&fd, 1, wait) <= 0) break;
        char buf[4096];
        ssize_t n = read(masterFd_, buf, room);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;   // EIO: every slave end is closed
        if (readRate_ > 0) readBudget_ -= static_cast<double>(n);
        raw_.append(buf, static_cast<size_t>(n));
        received_ += static_cast<size_t>(n);
        vterm_input_write(vt_, buf, static_cast<size_t>(n));
        SendAnswers();
        wait = 0;
        end = std::min(end, SecondsNow());
    }
    vterm_screen_flush_damage(screen_);
    if (!exited_ && pid_ > 0) {
        int status;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            exited_ = true;
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
    }
}

// A large burst fills the pseudo-terminal both ways: the program blocks
// writing frames while the test blocks writing keys.  So what the program
// sends is read while the keys go in.
void PtyTerm::Type(const std::string& bytes) {
    int flags = fcntl(masterFd_, F_GETFL);
    fcntl(masterFd_, F_SETFL, flags | O_NONBLOCK);
    size_t done = 0;
    while (done < bytes.size()) {
        struct pollfd fd = {masterFd_, POLLOUT | POLLIN, 0};
        if (poll(&fd, 1, 5000) <= 0 || (fd.revents & (POLLHUP | POLLERR))) break;
        if (fd.revents & POLLIN) ReadAvailable(0);
        if (!(fd.revents & POLLOUT)) continue;
        size_t chunk = std::min<size_t>(bytes.size() - done, 512);
        ssize_t n = write(masterFd_, bytes.data() + done, chunk);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    fcntl(masterFd_, F_SETFL, flags);
}

// Text a program prints and covers at once (a program's last line before
// the menu's screen comes back) may never be on the screen between two
// reads; it counts as shown when it arrived as it is.
bool PtyTerm::WaitFor(const std::string& text, double seconds) {
    double end = SecondsNow() + seconds;
    size_t from = raw_.size();
    for (;;) {
        if (Screen().find(text) != std::string::npos) return true;
        if (raw_.find(text, from) != std::string::npos) return true;
        if (exited_ || SecondsNow() >= end) break;
        ReadAvailable(50);
    }
    ReadAvailable(0);
    return Screen().find(text) != std::string::npos;
}

bool PtyTerm::WaitUntil(const std::function<bool()>& done, double seconds) {
    double end = SecondsNow() + seconds;
    for (;;) {
        if (done()) return true;
        if (exited_ || SecondsNow() >= end) break;
        ReadAvailable(50);
    }
    ReadAvailable(0);
    return done();
}

bool PtyTerm::WaitForSent(size_t mark, const std::string& text, double seconds) {
    double end = SecondsNow() + seconds;
    for (;;) {
        if (raw_.find(text, mark) != std::string::npos) return true;
        if (exited_ || SecondsNow() >= end) break;
        ReadAvailable(50);
    }
    ReadAvailable(0);
    return raw_.find(text, mark) != std::string::npos;
}

bool PtyTerm::WaitForRow(int row, const std::string& text, double seconds) {
    double end = SecondsNow() + seconds;
    for (;;) {
        if (Row(row).find(text) != std::string::npos) return true;
        if (exited_ || SecondsNow() >= end) break;
        ReadAvailable(50);
    }
    ReadAvailable(0);
    return Row(row).find(text) != std::string::npos;
}

void PtyTerm::Pump(double seconds) {
    double end = SecondsNow() + seconds;
    do {
        ReadAvailable(20);
    } while (SecondsNow() < end);
}

int PtyTerm::Wait(double seconds) {
    double end = SecondsNow() + seconds;
    while (!exited_ && SecondsNow() < end) ReadAvailable(50);
    ReadAvailable(0);
    return exited_ ? exitCode_ : -1;
}

void PtyTerm::Signal(int sig) {
    if (pid_ > 0 && !exited_) kill(pid_, sig);
}

void PtyTerm::SendAnswers() {
    size_t done = 0;
    while (done < answers_.size()) {
        ssize_t n = write(masterFd_, answers_.data() + done, answers_.size() - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) {
            struct pollfd fd = {masterFd_, POLLOUT, 0};
            poll(&fd, 1, 100);
            continue;
        }
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    answers_.clear();
}

void PtyTerm::SetReadRate(int bytesPerSecond) {
    readRate_ = bytesPerSecond;
    readBudget_ = 0;
    budgetAt_ = SecondsNow();
}

void PtyTerm::WatchOutside(int left, int top, int cols, int rows) {
    watching_ = true;
    watchLeft_ = left;
    watchTop_ = top;
    watchCols_ = cols;
    watchRows_ = rows;
    drawnOutside_ = 0;
    firstOutside_.clear();
}

// A damaged rectangle: its cells outside the watched region must show
// nothing, a blank in the terminal's own colours.
void PtyTerm::CheckOutside(int startRow, int endRow, int startCol, int endCol) {
    if (!watching_) return;
    for (int row = startRow; row < endRow; row++) {
        for (int col = startCol; col < endCol; col++) {
            bool inside = row >= watchTop_ && row < watchTop_ + watchRows_ && col >= watchLeft_ && col < watchLeft_ + watchCols_;
            VTermScreenCell cell;
            if (inside || !vterm_screen_get_cell(screen_, VTermPos{row, col}, &cell)) continue;
            bool blank = (cell.chars[0] == 0 || cell.chars[0] == ' ') && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
            if (blank) continue;
            if (drawnOutside_++ == 0)
                firstOutside_ = "column " + std::to_string(col + 1) + ", row " + std::to_string(row + 1);
        }
    }
}

void PtyTerm::Resize(int cols, int rows) {
    cols_ = cols;
    rows_ = rows;
    vterm_set_size(vt_, rows, cols);
    struct winsize ws {};
    ws.ws_col = static_cast<unsigned short>(cols);
    ws.ws_row = static_cast<unsigned short>(rows);
    ioctl(masterFd_, TIOCSWINSZ, &ws);   // the kernel sends SIGWINCH
}

std::string PtyTerm::Row(int row) const {
    std::string out;
    for (int col = 1; col <= cols_; col++) {
        char32_t ch = Char(col, row);
        AppendUtf8(out, ch ? static_cast<uint32_t>(ch) : ' ');
    }
    return out;
}

std::string PtyTerm::Screen() const {
    std::string out;
    for (int row = 1; row <= rows_; row++) {
        if (row > 1) out += '\n';
        out += Row(row);
    }
    return out;
}

static bool CellAt(VTermScreen* screen, int cols, int rows, int col, int row, VTermScreenCell& cell) {
    if (col < 1 || col > cols || row < 1 || row > rows) return false;
    VTermPos pos = {row - 1, col - 1};
    return vterm_screen_get_cell(screen, pos, &cell) != 0;
}

int PtyTerm::Fg(int col, int row) const {
    VTermScreenCell cell;
    if (!CellAt(screen_, cols_, rows_, col, row, cell)) return -1;
    if (VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) || !VTERM_COLOR_IS_INDEXED(&cell.fg)) return -1;
    return AnsiToDos(cell.fg.indexed.idx);
}

int PtyTerm::Bg(int col, int row) const {
    VTermScreenCell cell;
    if (!CellAt(screen_, cols_, rows_, col, row, cell)) return -1;
    if (VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) || !VTERM_COLOR_IS_INDEXED(&cell.bg)) return -1;
    return AnsiToDos(cell.bg.indexed.idx);
}

char32_t PtyTerm::Char(int col, int row) const {
    VTermScreenCell cell;
    if (!CellAt(screen_, cols_, rows_, col, row, cell)) return 0;
    return cell.chars[0];
}

int PtyTerm::CursorRow() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.row + 1;
}

int PtyTerm::CursorCol() const {
    VTermPos pos;
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos.col + 1;
}

bool PtyTerm::CursorVisible() const { return cursorVisible_; }

bool PtyTerm::EchoOn() const {
    struct termios t;
    return tcgetattr(masterFd_, &t) == 0 && (t.c_lflag & ECHO);
}

bool PtyTerm::CanonicalOn() const {
    struct termios t;
    return tcgetattr(masterFd_, &t) == 0 && (t.c_lflag & ICANON);
}

std::string BuiltProgram(const std::string& name) {
    static const struct { const char* name; const char* path; } kPrograms[] = {
        {"dospilot", "/menu/dospilot"},
        {"savedir", "/savedir/savedir"},
        {"harbourne", "/shell/harbourne"},
        {"keytest", "/tests/keytest/keytest"},
    };
    for (const auto& p : kPrograms) {
        if (name == p.name) return std::string(HARBOURNE_BIN_DIR) + p.path;
    }
    return std::string(HARBOURNE_BIN_DIR) + "/" + name;
}

std::string Trim(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

int MenuHighlightRow(const PtyTerm& t) {
    for (int row = 3; row <= 23; ++row)
        for (int col = 1; col <= 80; ++col)
            if (t.Bg(col, row) == 4 && t.Char(col, row) != U' ') return row;
    return 0;
}
