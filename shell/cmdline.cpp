#include "shell/cmdline.h"

#include <algorithm>
#include <cctype>

static bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Without copies: the environment is searched this way for every variable
// of every batch line.
bool IEquals(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string TrimLeft(const std::string& s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

std::string Trim(const std::string& s) {
    std::string t = TrimLeft(s);
    while (!t.empty() && IsBlank(t.back())) t.pop_back();
    return t;
}

std::string SubstituteBatch(const std::string& line, const std::vector<std::string>& params,
                            size_t shift, const VarLookup& lookup) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '%') {
            out += line[i];
            continue;
        }
        if (i + 1 >= line.size()) break;               // a trailing lone % vanishes
        char next = line[i + 1];
        if (next == '%') {
            out += '%';
            ++i;
        } else if (next >= '0' && next <= '9') {
            size_t index = shift + static_cast<size_t>(next - '0');
            if (index < params.size()) out += params[index];
            ++i;
        } else {
            size_t close = line.find('%', i + 1);
            if (close == std::string::npos) continue;  // no closing %: drop this one
            std::string value;
            if (lookup(line.substr(i + 1, close - i - 1), &value)) out += value;
            i = close;
        }
    }
    return out;
}

std::string SubstitutePrompt(const std::string& line, const VarLookup& lookup) {
    std::string out;
    size_t i = 0;
    while (i < line.size()) {
        size_t close = line[i] == '%' ? line.find('%', i + 1) : std::string::npos;
        std::string value;
        if (close != std::string::npos && close > i + 1 &&
            lookup(line.substr(i + 1, close - i - 1), &value)) {
            out += value;
            i = close + 1;
        } else {
            out += line[i++];
        }
    }
    return out;
}

std::vector<std::string> SplitPipes(const std::string& line) {
    std::vector<std::string> parts(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        if (c == '|' && !quoted)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::string ExtractRedirections(const std::string& segment, Redirections* r) {
    std::string rest;
    bool quoted = false;
    for (size_t i = 0; i < segment.size();) {
        char c = segment[i];
        if (c == '"') quoted = !quoted;
        if (quoted || (c != '<' && c != '>')) {
            rest += c;
            ++i;
            continue;
        }
        bool append = c == '>' && i + 1 < segment.size() && segment[i + 1] == '>';
        i += append ? 2 : 1;
        while (i < segment.size() && IsBlank(segment[i])) ++i;
        std::string name;
        bool nameQuoted = false;
        while (i < segment.size()) {
            char d = segment[i];
            // The quotes stay in the name: DOS has no quoted file names, and
            // a name with them is refused when the file is opened.
            if (d == '"') nameQuoted = !nameQuoted;
            if (!nameQuoted && (IsBlank(d) || d == '<' || d == '>')) break;
            name += d;
            ++i;
        }
        if (c == '<') {
            r->in = name;
        } else {
            r->out = name;
            r->append = append;
        }
    }
    return rest;
}

std::vector<std::string> SplitHostArgs(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) break;
        std::string word;
        bool quoted = false;
        while (i < text.size() && (quoted || !IsBlank(text[i]))) {
            if (text[i] == '"')
                quoted = !quoted;
            else
                word += text[i];
            ++i;
        }
        words.push_back(word);
    }
    return words;
}

// As DOSBox's command interpreter takes them apart: a parameter that begins
// with a double quote runs to the next one, blanks included, and ends
// there, without its quotes ("" is an empty parameter); any other runs to
// the next blank, and a quote inside it is an ordinary character.
std::vector<std::string> SplitParams(const std::string& text) {
    std::vector<std::string> params;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        if (i >= text.size()) break;
        size_t end;
        if (text[i] == '"') {
            end = text.find('"', i + 1);
            if (end == std::string::npos) end = text.size();
            params.push_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        end = i;
        while (end < text.size() && !IsBlank(text[end])) ++end;
        params.push_back(text.substr(i, end - i));
        i = end;
    }
    return params;
}

bool IsDelimiter(char c) { return IsBlank(c) || c == '=' || c == ',' || c == ';'; }

namespace {

// The name from `from` on, up to a delimiter, as labels are compared.
std::string LabelFrom(const std::string& s, size_t from) {
    while (from < s.size() && IsDelimiter(s[from])) ++from;
    size_t end = from;
    while (end < s.size() && !IsDelimiter(s[end])) ++end;
    constexpr size_t kLabelLength = 8;
    return Upper(s.substr(from, std::min(end - from, kLabelLength)));
}

}  // namespace

std::string LabelName(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i >= line.size() || line[i] != ':') return "";
    return LabelFrom(line, i + 1);
}

std::string GotoLabel(const std::string& args) {
    size_t i = 0;
    while (i < args.size() && (IsDelimiter(args[i]) || args[i] == ':')) ++i;
    return LabelFrom(args, i);
}

void SplitCommand(const std::string& line, std::string* word, std::string* rest) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    size_t start = i;
    bool quoted = false;
    while (i < line.size() && (quoted || !IsBlank(line[i]))) {
        if (line[i] == '"') quoted = !quoted;
        ++i;
    }
    *word = line.substr(start, i - start);
    *rest = line.substr(i);
}
