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

void CmdCall(CommandContext& ctx, const std::string& args) {
    size_t p = 0;
    while (p < args.size() && IsDelimiter(args[p])) ++p;         // "call,b" as "call b"
    ctx.FollowWith(args.substr(p), true);
}

void CmdShift(CommandContext& ctx, const std::string&) {
    if (ctx.InBatch()) ctx.Shift();
}

namespace {

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

// The word after "if exist", quotes grouping blanks; *p is left after it.
std::string ExistOperand(const std::string& s, size_t* p) {
    while (*p < s.size() && IsBlankChar(s[*p])) ++*p;
    size_t start = *p;
    bool quoted = false;
    while (*p < s.size() && (quoted || !IsBlankChar(s[*p]))) {
        if (s[*p] == '"') quoted = !quoted;
        ++*p;
    }
    std::string bare;
    for (char c : s.substr(start, *p - start))
        if (c != '"') bare += c;
    return bare;
}

// The keyword at *p in any case, followed by a delimiter (a blank only,
// with `blankOnly`) or the end.
bool Keyword(const std::string& s, size_t* p, const char* kw, bool blankOnly = false) {
    size_t n = strlen(kw);
    if (!IEquals(s.substr(*p, n), kw)) return false;
    if (*p + n < s.size() && !(blankOnly ? IsBlankChar(s[*p + n]) : IsDelimiter(s[*p + n]))) return false;
    *p += n;
    return true;
}

// "errorlevel N": N or more, N followed by a delimiter or the end.
bool ErrorlevelAtLeast(const std::string& s, size_t* p, int level, bool* ok) {
    while (*p < s.size() && IsDelimiter(s[*p])) ++*p;
    size_t digits = *p;
    while (*p < s.size() && std::isdigit(static_cast<unsigned char>(s[*p]))) ++*p;
    *ok = *p > digits && *p - digits <= 6 && (*p == s.size() || IsDelimiter(s[*p]));
    return *ok && level >= std::stoi(s.substr(digits, *p - digits));
}

// "a==b" as DOS compares it: the words as they are, quotes and case
// included, a quote grouping nothing.  The first string is what comes
// before the first "==", of which only its first word counts (so that
// `if "%1"==""` with %1 `two words` is no error); the second is the word
// after it.  `if "%1==" ...` with %1 empty compares `"` with `"`.
bool StringsEqual(const std::string& s, size_t* p, bool* ok) {
    size_t eq = s.find("==", *p);
    size_t end = *p;
    while (end < eq && end < s.size() && !IsBlankChar(s[end])) ++end;
    *ok = eq != std::string::npos && end > *p;
    if (!*ok) return false;
    std::string left = s.substr(*p, end - *p);
    *p = eq + 2;
    while (*p < s.size() && IsBlankChar(s[*p])) ++*p;
    size_t start = *p;
    while (*p < s.size() && !IsBlankChar(s[*p])) ++*p;
    *ok = *p > start;
    return s.compare(start, *p - start, left) == 0;
}

}  // namespace

// "if [not] errorlevel N", "if [not] exist FILE", "if [not] a==b" and our
// own "if [not] started" (the last program named could be started), then the
// command to run.  Between the words DOS takes `,` `;` and `=` for blanks
// ("if errorlevel==1").
void CmdIf(CommandContext& ctx, const std::string& args) {
    const std::string& s = args;
    size_t p = 0;
    auto skip = [&] {
        while (p < s.size() && (IsBlankChar(s[p]) || s[p] == ',' || s[p] == ';')) ++p;
    };
    bool negate = false;
    for (skip(); Keyword(s, &p, "not"); skip()) negate = !negate;
    bool condition = false, ok = true;
    // "started==started" compares two strings.
    if (Keyword(s, &p, "started", true)) {
        // Harbourne's own: EXECUTE.BAT keeps a failure to start on the screen.
        condition = ctx.LastStarted();
    } else if (Keyword(s, &p, "errorlevel")) {
        condition = ErrorlevelAtLeast(s, &p, ctx.ErrorLevel(), &ok);
    } else if (Keyword(s, &p, "exist")) {
        condition = Exists(ExistOperand(s, &p));
    } else {
        condition = StringsEqual(s, &p, &ok);
    }
    skip();
    if (!ok || p >= s.size()) {
        ctx.Complain("Syntax error");
        ctx.Fail();
        return;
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
