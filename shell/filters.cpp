// The filters: FIND, SORT and MORE, which DOS ships as programs of their
// own.  Each reads text from the files it is given or from its input (a
// redirection or a pipe: `type F | find "x"`, `sort < IN.TXT`) and writes
// lines to its output.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"
#include "shell/pager.h"
#include "shell/switches.h"
#include "shell/textin.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The command's input, read whole when it is a file or pipe of its own
// rather than the console.
TextLines InputLines(CommandContext& ctx) { return TextLines(ctx.In(), &ctx.In() != &ctx.Keyboard()); }

// The files a name stands for: each match of a name with wildcards, in
// the order the directory gives them, or the name itself.
std::vector<std::string> Expand(const std::string& name) {
    if (!HasWildcards(name)) return {name};
    std::vector<std::string> names;
    std::string dir = DirPart(name);
    FindData fd;
    for (int r = FindFirst(name.c_str(), &fd, FA_RDONLY | FA_ARCH); r == 0; r = FindNext(&fd))
        names.push_back(dir + fd.name);
    FindClose(&fd);
    return names;
}

// ---------------------------------------------------------------- FIND

struct FindArgs {
    std::string text;
    bool invert = false, count = false, numbers = false, ignoreCase = false;
    std::vector<std::string> files;
};

// The string must be in double quotes, "" standing for one quote inside
// it; switches may come before or after it, file names after it.
bool ParseFind(CommandContext& ctx, const std::string& args, FindArgs* f) {
    bool haveText = false;
    size_t i = 0;
    while (i < args.size()) {
        if (IsBlank(args[i])) {
            ++i;
            continue;
        }
        size_t end = i + 1;
        if (args[i] == '"' && !haveText) {
            for (; end < args.size(); ++end) {
                if (args[end] != '"') {
                    f->text += args[end];
                } else if (end + 1 < args.size() && args[end + 1] == '"') {
                    f->text += '"';
                    ++end;
                } else {
                    break;
                }
            }
            haveText = true;
            i = end + 1;
            continue;
        }
        while (end < args.size() && !IsBlank(args[end]) && args[end] != '/') ++end;
        std::string word = args.substr(i, end - i);
        i = end;
        if (word[0] == '/') {
            std::string sw = Upper(word);
            if (sw == "/V") f->invert = true;
            else if (sw == "/C") f->count = true;
            else if (sw == "/N") f->numbers = true;
            else if (sw == "/I") f->ignoreCase = true;
            else {
                ctx.Complain("FIND: Invalid switch");
                return false;
            }
        } else if (!haveText) {
            break;                                 // a string without its quotes
        } else {
            std::erase(word, '"');
            f->files.push_back(word);
        }
    }
    if (!haveText) ctx.Complain("FIND: Parameter format not correct");
    return haveText;
}

bool Contains(const std::string& line, const std::string& text, bool ignoreCase) {
    if (text.empty()) return false;                // "" is in no line: find /v /c "" counts them all
    auto same = [ignoreCase](char a, char b) {
        return ignoreCase ? std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b))
                          : a == b;
    };
    return std::search(line.begin(), line.end(), text.begin(), text.end(), same) != line.end();
}

// The lines of one text that FIND shows; how many there were.
long SearchLines(CommandContext& ctx, const FindArgs& f, TextLines& text) {
    long found = 0, number = 0;
    std::string line;
    while (text.Next(&line)) {
        ++number;
        if (Contains(line, f.text, f.ignoreCase) == f.invert) continue;
        ++found;
        if (!f.count) ctx.Say((f.numbers ? "[" + std::to_string(number) + "]" : "") + line + "\n");
    }
    return found;
}

}  // namespace

// Errorlevel 0 when some line was found, 1 when none was, 2 when the
// search could not be made (a wrong switch, a file that is not there).
void CmdFind(CommandContext& ctx, const std::string& args) {
    FindArgs f;
    if (!ParseFind(ctx, args, &f)) {
        ctx.SetErrorLevel(2);
        return;
    }
    long found = 0;
    bool failed = false;
    if (f.files.empty()) {
        TextLines text = InputLines(ctx);
        found = SearchLines(ctx, f, text);
        if (f.count) ctx.Say(std::to_string(found) + "\n");
    }
    for (const std::string& pattern : f.files) {
        std::vector<std::string> names = Expand(pattern);
        if (names.empty()) names = {pattern};
        for (const std::string& name : names) {
            int fd = OpenDosFileForReading(name);
            if (fd < 0) {
                ctx.Complain("File not found - " + Upper(name));
                failed = true;
                continue;
            }
            TextLines text(fd);
            ctx.Say("\n---------- " + Upper(name) + (f.count ? ": " : "\n"));
            long n = SearchLines(ctx, f, text);
            if (f.count) ctx.Say(std::to_string(n) + "\n");
            found += n;
        }
    }
    ctx.SetErrorLevel(failed ? 2 : found > 0 ? 0 : 1);
}

// ---------------------------------------------------------------- SORT

namespace {

// A line's key from column `column` on (1 is the first), compared as DOS
// compares text: without regard to case.
bool KeyLess(const std::string& a, const std::string& b, size_t column) {
    size_t from = column - 1;
    size_t na = a.size() > from ? a.size() - from : 0, nb = b.size() > from ? b.size() - from : 0;
    for (size_t i = 0; i < na && i < nb; ++i) {
        unsigned char ca = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(a[from + i])));
        unsigned char cb = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(b[from + i])));
        if (ca != cb) return ca < cb;
    }
    return na < nb;
}

bool ParseSortColumn(const std::string& digits, size_t* column) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *column = std::stoul(digits);
    return *column >= 1;
}

}  // namespace

void CmdSort(CommandContext& ctx, const std::string& args) {
    ProgramArgs a = SplitProgramArgs(args);
    bool reverse = false;
    size_t column = 1;
    for (const std::string& sw : a.switches) {
        if (Upper(sw) == "/R") {
            reverse = true;
        } else if (sw.compare(0, 2, "/+") != 0 || !ParseSortColumn(sw.substr(2), &column)) {
            ctx.Complain("Invalid switch - " + Upper(sw));
            ctx.SetErrorLevel(1);
            return;
        }
    }
    if (a.names.size() > 1) {
        ctx.Complain("Too many parameters - " + a.names[1]);
        ctx.SetErrorLevel(1);
        return;
    }
    std::vector<std::string> lines;
    if (!a.names.empty() && !ReadDosTextFile(a.names[0], &lines)) {
        ctx.Complain("File not found - " + Upper(a.names[0]));
        ctx.SetErrorLevel(1);
        return;
    }
    if (a.names.empty()) {
        TextLines text = InputLines(ctx);
        std::string line;
        while (text.Next(&line)) lines.push_back(line);
        if (text.Interrupted()) return;            // Ctrl-C: nothing sorted, nothing shown
    }
    std::stable_sort(lines.begin(), lines.end(), [&](const std::string& x, const std::string& y) {
        return reverse ? KeyLess(y, x, column) : KeyLess(x, y, column);
    });
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    ctx.Say(all);
    ctx.SetErrorLevel(0);
}

// ---------------------------------------------------------------- MORE

// `more < F`, `type F | more`, and `more F ...` (each file in turn).
void CmdMore(CommandContext& ctx, const std::string& args) {
    ProgramArgs a = SplitProgramArgs(args);
    if (!a.switches.empty()) {
        ctx.Complain("Invalid switch - " + Upper(a.switches[0]));
        ctx.SetErrorLevel(1);
        return;
    }
    Pager pager(ctx);
    std::string line;
    if (a.names.empty()) {
        TextLines text = InputLines(ctx);
        while (text.Next(&line) && pager.Line(line)) {
        }
    }
    for (const std::string& name : a.names) {
        int fd = OpenDosFileForReading(name);
        if (fd < 0) {
            ctx.Complain("File not found - " + Upper(name));
            ctx.SetErrorLevel(1);
            return;
        }
        TextLines text(fd);
        while (text.Next(&line))
            if (!pager.Line(line)) return;
    }
    ctx.SetErrorLevel(0);
}
