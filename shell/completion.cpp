#include "shell/completion.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/drives.h"
#include "shell/dosnames.h"

namespace {

const int kColumnWidth = 16;   // an 8.3 name, its backslash and room

bool StartsWithNoCase(const std::string& name, const std::string& prefix) {
    if (prefix.size() > name.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (toupper(static_cast<unsigned char>(name[i])) != toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// How far two names agree, case aside.
size_t CommonLength(const std::string& a, const std::string& b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() &&
           toupper(static_cast<unsigned char>(a[n])) == toupper(static_cast<unsigned char>(b[n])))
        ++n;
    return n;
}

bool LowerCase(const std::string& typed) {
    bool lower = false;
    for (char c : typed) {
        if (isupper(static_cast<unsigned char>(c))) return false;
        if (islower(static_cast<unsigned char>(c))) lower = true;
    }
    return lower;
}

std::string InCaseOf(std::string name, const std::string& typed) {
    if (LowerCase(typed))
        for (char& c : name) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

Completion CompleteDosName(const std::string& word) {
    Completion c;
    if (HasWildcards(word)) return c;
    std::string dir = DirPart(word), typed = word.substr(dir.size());
    // In the order of their names, a directory's backslash aside (BATCH\ before BATCHES\).
    std::vector<std::pair<std::string, bool>> found;
    FindData fd;
    for (int r = FindFirst((dir + "*.*").c_str(), &fd, FA_DIREC | FA_RDONLY | FA_ARCH); r == 0; r = FindNext(&fd)) {
        std::string name = fd.name;
        if (name != "." && name != ".." && StartsWithNoCase(name, typed)) found.emplace_back(name, fd.attrib & FA_DIREC);
    }
    FindClose(&fd);
    if (found.empty()) return c;
    std::sort(found.begin(), found.end());
    for (const auto& [name, isDir] : found) c.choices.push_back(name + (isDir ? "\\" : ""));
    std::string common = c.choices[0];
    for (const std::string& name : c.choices) common.resize(CommonLength(common, name));
    c.unique = c.choices.size() == 1;
    if (c.unique && common.back() != '\\') common += ' ';
    c.replace = typed.size();
    c.insert = InCaseOf(common, typed);
    return c;
}

std::string ChoicesInColumns(const std::vector<std::string>& choices, int width) {
    int columns = std::max(1, width / kColumnWidth);
    std::string text;
    for (size_t i = 0; i < choices.size(); ++i) {
        bool last = (i + 1) % columns == 0 || i + 1 == choices.size();
        std::string cell = choices[i];
        if (!last) cell.resize(std::max<size_t>(cell.size() + 1, kColumnWidth), ' ');
        text += cell + (last ? "\n" : "");
    }
    return text;
}
