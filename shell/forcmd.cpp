// FOR %V IN (set) DO command: the command once for each member of the set,
// %V replaced by it; a member with wildcards stands for the files it
// matches.  In a batch file the variable is written %%V, which the line's
// substitution has made %V by the time FOR sees it.
#include <string>
#include <vector>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"

namespace {

struct ForLine {
    std::string variable;                   // "%V"
    std::vector<std::string> set;
    std::string command;
};

void SkipDelimiters(const std::string& s, size_t* p) {
    while (*p < s.size() && IsDelimiter(s[*p])) ++*p;
}

// The keyword at *p, in any case, followed by a delimiter or `also`.
bool Keyword(const std::string& s, size_t* p, const std::string& kw, char also = '\0') {
    if (!IEquals(s.substr(*p, kw.size()), kw)) return false;
    size_t after = *p + kw.size();
    if (after < s.size() && !IsDelimiter(s[after]) && s[after] != also) return false;
    *p = after;
    return true;
}

std::vector<std::string> SetMembers(const std::string& text) {
    std::vector<std::string> members;
    size_t p = 0;
    for (;;) {
        SkipDelimiters(text, &p);
        if (p >= text.size()) return members;
        size_t end = p;
        while (end < text.size() && !IsDelimiter(text[end])) ++end;
        members.push_back(text.substr(p, end - p));
        p = end;
    }
}

bool ParseFor(const std::string& s, ForLine* f) {
    size_t p = 0;
    SkipDelimiters(s, &p);
    if (p + 1 >= s.size() || s[p] != '%' || IsDelimiter(s[p + 1])) return false;
    f->variable = s.substr(p, 2);
    p += 2;
    if (p >= s.size() || !IsDelimiter(s[p])) return false;
    SkipDelimiters(s, &p);
    if (!Keyword(s, &p, "in", '(')) return false;
    SkipDelimiters(s, &p);
    if (p >= s.size() || s[p] != '(') return false;
    size_t close = s.find(')', p);
    if (close == std::string::npos) return false;
    f->set = SetMembers(s.substr(p + 1, close - p - 1));
    p = close + 1;
    SkipDelimiters(s, &p);
    if (!Keyword(s, &p, "do")) return false;
    SkipDelimiters(s, &p);
    f->command = s.substr(p);
    return !Trim(f->command).empty();
}

// The files a member with wildcards matches, with the drive and directory
// it was written with, in the order of the directory; other members as
// they are.
std::vector<std::string> Expand(const std::string& member) {
    if (!HasWildcards(member)) return {member};
    std::vector<std::string> files;
    std::string dir = DirPart(member);
    FindData fd;
    for (int r = FindFirst(member.c_str(), &fd, FA_RDONLY | FA_ARCH); r == 0; r = FindNext(&fd))
        files.push_back(dir + fd.name);
    FindClose(&fd);
    return files;
}

std::string ReplaceAll(const std::string& text, const std::string& what, const std::string& with) {
    std::string out;
    size_t from = 0;
    for (size_t at; (at = text.find(what, from)) != std::string::npos; from = at + what.size())
        out += text.substr(from, at - from) + with;
    return out + text.substr(from);
}

}  // namespace

void CmdFor(CommandContext& ctx, const std::string& args) {
    ForLine f;
    if (!ParseFor(args, &f)) {
        ctx.Complain("Syntax error");
        ctx.Fail();
        return;
    }
    std::string first = TrimLeft(f.command);
    if (!first.empty() && first[0] == '@') first = TrimLeft(first.substr(1));
    std::string extra;
    const CommandEntry* inner = FindCommand(FirstWord(first), &extra);
    if (inner && inner->run == CmdFor) {
        ctx.Complain("FOR cannot be nested");
        ctx.Fail();
        return;
    }
    for (const std::string& member : f.set)
        for (const std::string& value : Expand(member))
            if (!ctx.RunCommand(ReplaceAll(f.command, f.variable, value))) return;
}
