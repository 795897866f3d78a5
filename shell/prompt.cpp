// Where the interpreter's work comes from: a line as typed at the prompt,
// several such lines, the prompt loop itself, and C:\AUTOEXEC.BAT at start.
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
