#include "shell/lineedit.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <algorithm>
#include <filesystem>
#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

#include <histedit.h>

#include "platform/hostfile.h"
#include "shell/completion.h"

namespace {

// A lone Escape arrives as this key, which is bound to clearing the line
// (^U, which clears the line in most Unix line editors too).
const wchar_t kClearKey = 0x15;
// How long the rest of an escape sequence may take to arrive: a cursor key
// comes in one piece, a lone Escape has nothing after it.
const int kEscapeWaitMs = 40;
const int kHistorySize = 500;
// Marks the start and end of what in the prompt takes no room on the screen.
const char kInvisible = '\1';

// The history replaces its file whole, through a temporary beside it.  A
// link at its place is replaced by the new file rather than written
// through: it may lead to any file of the user's.
void SaveHistory(History* hist, const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    ReplaceHostFile(path, 0600, [hist](FILE* fp) {
        HistEvent ev;
        return history(hist, &ev, H_SAVE_FP, fp) >= 0;
    });
}

}  // namespace

struct LineEditor::State {
    int inFd;
    EditLine* el = nullptr;
    History* hist = nullptr;
    std::string historyFile;
    std::string prompt;
    std::string lastLine;                       // what F3 brings back
    std::wstring lineAtTab;                     // the line and cursor a Tab left, to tell the second
    size_t cursorAtTab = 0;
    bool interrupted = false;
    locale_t ctype = nullptr;                   // the user's character set, while editing

    static State* Of(EditLine* el) {
        void* p = nullptr;
        el_get(el, EL_CLIENTDATA, &p);
        return static_cast<State*>(p);
    }
};

namespace {

// libedit's own reader retries a read broken by a signal; this one gives up,
// so that Ctrl-C drops the line.  It also tells a lone Escape from the start
// of a key's escape sequence.
int ReadChar(EditLine* el, wchar_t* out) {
    LineEditor::State* s = LineEditor::State::Of(el);
    mbstate_t state{};
    for (bool first = true;; first = false) {
        unsigned char c;
        ssize_t n = read(s->inFd, &c, 1);
        if (n < 0 && errno == EINTR) {
            s->interrupted = true;
            return -1;
        }
        if (n <= 0) return 0;
        if (first && c == 0x1B) {
            pollfd p{s->inFd, POLLIN, 0};
            if (poll(&p, 1, kEscapeWaitMs) <= 0) {
                *out = kClearKey;
                return 1;
            }
        }
        char byte = static_cast<char>(c);
        size_t r = mbrtowc(out, &byte, 1, &state);
        if (r == static_cast<size_t>(-2)) continue;     // more bytes of one character
        if (r == static_cast<size_t>(-1)) *out = c;     // not in the character set: the byte itself
        return 1;
    }
}

char* PromptOf(EditLine* el) { return LineEditor::State::Of(el)->prompt.data(); }

// Deletes everything from the cursor to the end of the line.
void DeleteToEnd(EditLine* el) {
    const LineInfoW* li = el_wline(el);
    int after = static_cast<int>(li->lastchar - li->cursor);
    if (after == 0) return;
    el_cursor(el, after);
    el_wdeletestr(el, after);
}

unsigned char ClearLine(EditLine* el, int) {
    el_cursor(el, -static_cast<int>(el_wline(el)->cursor - el_wline(el)->buffer));
    DeleteToEnd(el);
    return CC_REFRESH;
}

// DOS's F3: the last line serves as a template, and the part of it from the
// cursor's column on replaces what stands there.
unsigned char CopyRestOfLastLine(EditLine* el, int) {
    LineEditor::State* s = LineEditor::State::Of(el);
    std::wstring last(s->lastLine.size() + 1, L'\0');
    const char* src = s->lastLine.c_str();
    mbstate_t state{};
    size_t n = mbsrtowcs(last.data(), &src, last.size(), &state);
    if (n == static_cast<size_t>(-1)) return CC_ERROR;
    last.resize(n);
    const LineInfoW* li = el_wline(el);
    size_t pos = static_cast<size_t>(li->cursor - li->buffer);
    if (pos >= last.size()) return CC_NORM;
    DeleteToEnd(el);
    el_winsertstr(el, last.c_str() + pos);
    return CC_REFRESH;
}

// The terminal's width, for the list of choices.
int Columns(EditLine* el) {
    int columns = 0;
    if (el_get(el, EL_GETTC, "co", &columns) != 0 || columns <= 0) columns = 80;
    return columns;
}

// The word before the cursor, from after the last blank, redirection or
// pipe sign; false when it holds what no DOS name has.
bool DosWordBefore(const std::wstring& before, std::string* word) {
    size_t start = before.find_last_of(L" \t<>|");
    start = start == std::wstring::npos ? 0 : start + 1;
    word->clear();
    for (size_t i = start; i < before.size(); ++i) {
        if (before[i] < 0x21 || before[i] > 0x7e) return false;
        *word += static_cast<char>(before[i]);
    }
    return true;
}

// The choices below the line; libedit then draws the prompt and the line again.
void ShowChoices(const std::vector<std::string>& choices, int width) {
    std::string list = "\r\n";
    for (char ch : ChoicesInColumns(choices, width)) list += ch == '\n' ? "\r\n" : std::string(1, ch);
    fputs(list.c_str(), stdout);
    fflush(stdout);
}

// Tab: the DOS name before the cursor completed; when several names fit,
// as much as they share, and a second Tab on the same line lists them.
unsigned char CompleteName(EditLine* el, int) {
    LineEditor::State* s = LineEditor::State::Of(el);
    const LineInfoW* li = el_wline(el);
    std::wstring before(li->buffer, li->cursor);
    bool second = std::wstring(li->buffer, li->lastchar) == s->lineAtTab && before.size() == s->cursorAtTab;
    std::string word;
    if (!DosWordBefore(before, &word)) return CC_REFRESH_BEEP;
    Completion c = CompleteDosName(word);
    if (c.choices.empty()) return CC_REFRESH_BEEP;
    std::wstring insert(c.insert.begin(), c.insert.end());
    bool changes = before.compare(before.size() - c.replace, c.replace, insert) != 0;
    if (changes) {
        el_wdeletestr(el, static_cast<int>(c.replace));
        el_winsertstr(el, insert.c_str());
        li = el_wline(el);
    }
    s->lineAtTab.assign(li->buffer, li->lastchar);
    s->cursorAtTab = static_cast<size_t>(li->cursor - li->buffer);
    if (c.unique) return CC_REFRESH;
    if (changes || !second) return CC_REFRESH_BEEP;
    ShowChoices(c.choices, Columns(el));
    return CC_REDISPLAY;
}

void Bind(EditLine* el, const char* command, std::initializer_list<const char*> keys) {
    for (const char* key : keys) el_set(el, EL_BIND, key, command, nullptr);
}

// The keys as terminals send them, in both cursor-key modes where they differ.
void BindKeys(EditLine* el) {
    // The wide form keeps these (static) names as they are; the narrow one
    // copies them, and libedit never frees the copies.
    el_wset(el, EL_ADDFN, L"harbourne-clear", L"Clear the line", ClearLine);
    el_wset(el, EL_ADDFN, L"harbourne-f3", L"Bring back the rest of the last line", CopyRestOfLastLine);
    el_wset(el, EL_ADDFN, L"harbourne-complete", L"Complete the DOS name before the cursor", CompleteName);
    Bind(el, "ed-prev-char", {"\033[D", "\033OD"});
    Bind(el, "ed-next-char", {"\033[C", "\033OC"});
    Bind(el, "ed-prev-history", {"\033[A", "\033OA"});
    Bind(el, "ed-next-history", {"\033[B", "\033OB"});
    Bind(el, "ed-move-to-beg", {"\033[H", "\033OH", "\033[1~", "\033[7~"});
    Bind(el, "ed-move-to-end", {"\033[F", "\033OF", "\033[4~", "\033[8~"});
    Bind(el, "ed-delete-next-char", {"\033[3~"});
    Bind(el, "ed-delete-prev-char", {"^?", "^H"});
    Bind(el, "harbourne-f3", {"\033OR", "\033[13~", "\033[[C"});
    Bind(el, "harbourne-clear", {"^U"});
    Bind(el, "harbourne-complete", {"^I"});
}

// libedit and the character conversions see the user's character set; the
// rest of the interpreter keeps the "C" locale.
class InUserLocale {
public:
    explicit InUserLocale(locale_t loc) : old_(loc ? uselocale(loc) : nullptr) {}
    ~InUserLocale() {
        if (old_) uselocale(old_);
    }

private:
    locale_t old_;
};

}  // namespace

std::string LineEditor::DefaultHistoryFile() {
    const char* xdg = getenv("XDG_DATA_HOME");
    const char* home = getenv("HOME");
    std::string base;
    if (xdg && xdg[0] == '/') base = xdg;
    else if (home && home[0] == '/') base = std::string(home) + "/.local/share";
    else return "";
    return base + "/harbourne/history";
}

LineEditor::LineEditor(std::string historyFile) : plain_(STDIN_FILENO), state_(std::make_unique<State>()) {
    State& s = *state_;
    s.inFd = STDIN_FILENO;
    s.historyFile = std::move(historyFile);
    s.ctype = newlocale(LC_CTYPE_MASK, "", nullptr);
    InUserLocale user(s.ctype);

    HistEvent ev;
    s.hist = history_init();
    history(s.hist, &ev, H_SETSIZE, kHistorySize);
    history(s.hist, &ev, H_SETUNIQUE, 1);
    if (!s.historyFile.empty() && history(s.hist, &ev, H_LOAD, s.historyFile.c_str()) >= 0 &&
        history(s.hist, &ev, H_FIRST) >= 0)
        s.lastLine = ev.str;

    s.el = el_init("harbourne", stdin, stdout, stderr);
    el_set(s.el, EL_CLIENTDATA, &s);
    el_set(s.el, EL_EDITOR, "emacs");
    el_set(s.el, EL_PROMPT_ESC, PromptOf, kInvisible);
    el_set(s.el, EL_HIST, history, s.hist);
    el_set(s.el, EL_GETCFN, ReadChar);
    BindKeys(s.el);
    el_source(s.el, nullptr);                   // ~/.editrc may change the keys
}

LineEditor::~LineEditor() {
    el_end(state_->el);
    history_end(state_->hist);
    if (state_->ctype) freelocale(state_->ctype);
}

// An escape sequence in the prompt (PROMPT $E[1m) takes no room on the
// screen; libedit is told so, so that it keeps the cursor where it is.
bool LineEditor::ShowsPrompt(const std::string& prompt) {
    std::string& marked = state_->prompt;
    marked.clear();
    for (size_t i = 0; i < prompt.size(); ++i) {
        if (prompt[i] != '\033') {
            marked += prompt[i];
            continue;
        }
        size_t end = i + 1;
        if (end < prompt.size() && prompt[end] == '[') {
            ++end;
            while (end < prompt.size() && !(prompt[end] >= 0x40 && prompt[end] <= 0x7e)) ++end;
        }
        end = std::min(end + 1, prompt.size());
        marked += kInvisible + prompt.substr(i, end - i) + kInvisible;
        i = end - 1;
    }
    return true;
}

ReadResult LineEditor::ReadLine(std::string* line) {
    State& s = *state_;
    line->clear();
    s.interrupted = false;
    int count = 0;
    const char* got;
    {
        InUserLocale user(s.ctype);
        el_resize(s.el);                        // the window may have changed meanwhile
        got = el_gets(s.el, &count);
    }
    s.prompt.clear();
    if (!got) return s.interrupted ? ReadResult::Interrupted : ReadResult::End;
    *line = got;
    if (!line->empty() && line->back() == '\n') line->pop_back();
    if (line->find_first_not_of(' ') == std::string::npos) return ReadResult::Line;
    s.lastLine = *line;
    HistEvent ev;
    history(s.hist, &ev, H_ENTER, line->c_str());
    if (!s.historyFile.empty()) SaveHistory(s.hist, s.historyFile);
    return ReadResult::Line;
}
