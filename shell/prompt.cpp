// Where the interpreter's work comes from: a line as typed at the prompt,
// several such lines, the prompt loop itself, and C:\AUTOEXEC.BAT at start.
#include <cctype>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/interpreter.h"
#include "shell/interrupt.h"
#include "shell/search.h"

int Interpreter::RunLine(const std::string& line) {
    VarLookup lookup = [this](const std::string& n, std::string* v) { return GetVar(n, v); };
    std::string text = TrimLeft(SubstitutePrompt(line, lookup));
    if (!text.empty() && text[0] == '@') text = TrimLeft(text.substr(1));
    if (!text.empty() && text[0] == ':') return errorLevel_;   // a label means nothing here
    failed_ = false;
    ExecuteLine(text, nullptr);
    return errorLevel_;
}

int Interpreter::RunLines(const std::string& text) {
    size_t offset = 0;
    while (!exit_ && offset < text.size()) {
        size_t end = text.find('\n', offset);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(offset, end - offset);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        offset = end + 1;
        RunLine(line);
    }
    return errorLevel_;
}

int Interpreter::RunPrompt() {
    while (!exit_) {
        // The lines of a prompt of several ($_) but its last are shown
        // here; the line editor draws the last one, before what is typed.
        std::string prompt = echo_ ? Prompt() : "";
        size_t newline = prompt.rfind('\n');
        size_t cut = newline == std::string::npos ? 0 : newline + 1;
        Say(prompt.substr(0, cut));
        prompt.erase(0, cut);
        if (!consoleIn_.ShowsPrompt(prompt)) Say(prompt);
        std::string line;
        ClearInterrupt();                           // a Ctrl-C before this line was dealt with
        ReadResult r = consoleIn_.ReadLine(&line);
        if (r == ReadResult::End) {
            Say("\n");
            break;
        }
        if (r == ReadResult::Interrupted) {        // Ctrl-C: a fresh prompt
            Say("\n");
            continue;
        }
        // A Ctrl-C the line editor took while the line was typed is no
        // interrupt of what the line runs.
        ClearInterrupt();
        blankShown_ = false;
        RunLine(line);
        if (echo_ && !exit_ && !blankShown_) Say("\n");
    }
    return errorLevel_;
}

void Interpreter::RunAutoexec() {
    std::string host;
    if (!ResolveDosPath("C:\\AUTOEXEC.BAT", &host) || !IsRegularFile(host)) return;
    Found f{Found::BatchFile, host, "C:\\AUTOEXEC.BAT", ""};
    StartBatch(f, "C:\\AUTOEXEC.BAT", "", nullptr, true);
}

namespace {

size_t SkipBlanks(const std::string& s, size_t at) {
    while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
    return at;
}

// Whether `s` has the word `word` (any case) at `at`, followed by no letter.
bool WordAt(const std::string& s, size_t at, const char* word) {
    size_t n = 0;
    for (; word[n]; ++n)
        if (at + n >= s.size() || tolower(static_cast<unsigned char>(s[at + n])) != word[n]) return false;
    return at + n == s.size() || !isalpha(static_cast<unsigned char>(s[at + n]));
}

// "path X" and "set path=X" set the PATH; a bare "path" only shows it.
bool SetsPath(const std::string& line) {
    size_t at = SkipBlanks(line, 0);
    if (at < line.size() && line[at] == '@') at = SkipBlanks(line, at + 1);
    if (WordAt(line, at, "path")) {
        size_t arg = SkipBlanks(line, at + 4);
        return arg > at + 4 && arg < line.size();
    }
    if (!WordAt(line, at, "set")) return false;
    size_t name = SkipBlanks(line, at + 3);
    if (name == at + 3 || !WordAt(line, name, "path")) return false;
    size_t eq = SkipBlanks(line, name + 4);
    return eq < line.size() && line[eq] == '=';
}

}  // namespace

void Interpreter::TakePathFromAutoexec() {
    std::string host;
    if (!ResolveDosPath("C:\\AUTOEXEC.BAT", &host) || !IsRegularFile(host)) return;
    BatchFile autoexec(host);
    autoexec.params = {"C:\\AUTOEXEC.BAT"};
    // Each runs as a line of the batch file (%PATH% is the PATH so far), unseen.
    bool echo = echo_;
    echo_ = false;
    std::string line;
    while (autoexec.Next(&line) == BatchFile::Read::Line)
        if (SetsPath(line)) ExecuteBatchLine(line, &autoexec);
    echo_ = echo;
}
