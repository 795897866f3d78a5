// Taking a COPY command line apart.
#include "shell/copyline.h"

#include "shell/cmdline.h"

namespace {

bool IsDelimiter(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '='; }

// Names, switches ("/B", glued to a name or not) and '+' signs.
std::vector<std::string> CopyTokens(const std::string& args) {
    std::vector<std::string> tokens;
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) tokens.push_back(cur);
        cur.clear();
    };
    for (char c : args) {
        if (IsDelimiter(c)) {
            flush();
        } else if (c == '+') {
            flush();
            tokens.emplace_back("+");
        } else if (c == '/') {
            flush();
            cur = "/";
        } else {
            cur += c;
        }
    }
    flush();
    return tokens;
}

// One switch; false for one COPY does not know.
bool ApplySwitch(const std::string& sw, CopyLine* line, CopyItem* lastName, CopyMode* current) {
    std::string u = Upper(sw);
    if (u == "/A" || u == "/B") {
        *current = u == "/A" ? CopyMode::Ascii : CopyMode::Binary;
        line->lastMode = *current;
        if (lastName) lastName->mode = *current;
    } else if (u == "/V") {
        line->verify = true;
    } else if (u == "/Y") {
        line->overwrite = 1;
    } else if (u == "/-Y") {
        line->overwrite = -1;
    } else {
        return false;
    }
    return true;
}

}  // namespace

bool ParseCopyLine(const std::string& args, CopyLine* line, std::string* error) {
    *line = CopyLine{};
    CopyMode current = CopyMode::Unset;
    bool joined = false;          // a '+' since the last name
    // The name a switch right after it applies to: 0 none, 1 the last
    // source, 2 the destination.
    int lastName = 0;
    for (const std::string& tok : CopyTokens(args)) {
        if (tok == "+") {
            // A '+' after the destination makes it one more source.
            if (line->hasDest) {
                line->sources.push_back(line->dest);
                line->hasDest = false;
                if (lastName == 2) lastName = 1;
            }
            joined = true;
            continue;
        }
        if (tok[0] == '/') {
            CopyItem* target = lastName == 1 ? &line->sources.back() : lastName == 2 ? &line->dest : nullptr;
            if (!ApplySwitch(tok, line, target, &current)) {
                *error = "Invalid switch - " + Upper(tok);
                return false;
            }
            continue;
        }
        CopyItem item{tok, current};
        if (line->sources.empty() || joined) {
            line->sources.push_back(item);
            lastName = 1;
        } else if (!line->hasDest) {
            line->dest = item;
            line->hasDest = true;
            lastName = 2;
        } else {
            *error = "Too many parameters - " + tok;
            return false;
        }
        joined = false;
    }
    line->trailingPlus = joined;
    if (line->sources.empty()) {
        *error = "Required parameter missing";
        return false;
    }
    return true;
}
