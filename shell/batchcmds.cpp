// The built-in commands that steer a batch file: REM, GOTO, CALL, SHIFT,
// IF, PAUSE and EXIT.
#include <cctype>
#include <cstring>

#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"

void CmdRem(CommandContext&, const std::string&) {}

void CmdGoto(CommandContext& ctx, const std::string& args) {
    if (ctx.InBatch()) ctx.Goto(args);
}

void CmdCall(CommandContext& ctx, const std::string& args) { ctx.FollowWith(args, true); }

void CmdShift(CommandContext& ctx, const std::string&) {
    if (ctx.InBatch()) ctx.Shift();
}

namespace {

// The word after "if exist", quotes grouping blanks; *p is left after it.
std::string ExistOperand(const std::string& s, size_t* p) {
    while (*p < s.size() && (s[*p] == ' ' || s[*p] == '\t')) ++*p;
    size_t start = *p;
    bool quoted = false;
    while (*p < s.size() && (quoted || (s[*p] != ' ' && s[*p] != '\t'))) {
        if (s[*p] == '"') quoted = !quoted;
        ++*p;
    }
    std::string bare;
    for (char c : s.substr(start, *p - start))
        if (c != '"') bare += c;
    return bare;
}

// One side of "a==b", quotes grouping blanks and "==".
std::string CompareOperand(const std::string& s, size_t* p) {
    std::string out;
    bool quoted = false;
    while (*p < s.size()) {
        char c = s[*p];
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == ' ' || c == '\t' || s.compare(*p, 2, "==") == 0)) break;
        out += c;
        ++*p;
    }
    return out;
}

}  // namespace

// "if [not] errorlevel N", "if [not] exist FILE", "if [not] a==b" and our
// own "if [not] started" (the last program named could be started), then the
// command to run.  Both sides of == are compared exactly, quotes and case
// included.
void CmdIf(CommandContext& ctx, const std::string& args) {
    std::string s = TrimLeft(args);
    bool negate = false;
    if (IEquals(FirstWord(s), "not")) {
        negate = true;
        s = TrimLeft(s.substr(3));
    }
    std::string ls = Lower(s);
    auto keyword = [&](const std::string& kw) {
        return ls.compare(0, kw.size(), kw) == 0 &&
               (ls.size() == kw.size() || strchr(" \t=,;", ls[kw.size()]));
    };
    bool condition = false;
    size_t p = 0;
    if (ls.compare(0, 7, "started") == 0 && (ls.size() == 7 || ls[7] == ' ' || ls[7] == '\t')) {
        // Harbourne's own: EXECUTE.BAT keeps a failure to start on the screen.
        p = 7;
        condition = ctx.LastStarted();
    } else if (keyword("errorlevel")) {
        p = 10;
        while (p < s.size() && strchr(" \t=,;", s[p])) ++p;
        size_t digits = p;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) ++p;
        if (p == digits || p - digits > 6) {
            ctx.Complain("Syntax error");
            ctx.Fail();
            return;
        }
        condition = ctx.ErrorLevel() >= std::stoi(s.substr(digits, p - digits));
    } else if (keyword("exist")) {
        p = 5;
        condition = Exists(ExistOperand(s, &p));
    } else {
        std::string left = CompareOperand(s, &p);
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
        if (s.compare(p, 2, "==") != 0) {
            ctx.Complain("Syntax error");
            ctx.Fail();
            return;
        }
        p += 2;
        while (p < s.size() && (s[p] == ' ' || s[p] == '\t')) ++p;
        condition = left == CompareOperand(s, &p);
    }
    if (condition != negate) ctx.FollowWith(s.substr(p), false);
}

void CmdPause(CommandContext& ctx, const std::string&) {
    ctx.Say("Press any key to continue . . .");
    ctx.In().ReadKey();
    ctx.Say("\n");
}

void CmdExit(CommandContext& ctx, const std::string& args) {
    std::string t = Trim(args);
    if (!t.empty() && t.size() < 6 && t.find_first_not_of("0123456789") == std::string::npos)
        ctx.SetErrorLevel(std::stoi(t));
    ctx.RequestExit();
}
