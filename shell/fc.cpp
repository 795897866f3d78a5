// FC: compares two files and shows where they differ.
//
// Text files are compared line by line.  Where lines differ, FC looks for
// the nearest place where the two files agree again on a few consecutive
// lines (2, or /nnnn) within the next lines of each (100, or /LBn), and
// shows each side of the difference between the last line that agreed and
// the first that agrees again:
//
//   ***** A.TXT
//   line before
//   old line
//   line after
//   ***** B.TXT
//   line before
//   new line
//   line after
//   *****
//
// Binary files (/B, and by default .EXE .COM .SYS .OBJ .LIB .BIN) are
// compared byte by byte: the offset and the two bytes of each difference.
#include <cctype>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/switches.h"
#include "shell/textin.h"

namespace {

struct FcOptions {
    bool binary = false, abbreviate = false, ignoreCase = false, numbers = false;
    bool keepTabs = false, squeezeBlanks = false, forceText = false;
    size_t bufferLines = 100;
    size_t resyncLines = 2;
};

// One file of the comparison: its name as shown, its lines as shown, and
// its lines as compared (case and blanks folded as the switches say).
struct Side {
    std::string name;
    std::vector<std::string> shown;
    std::vector<std::string> key;
};

bool Number(const std::string& digits, size_t* value) {
    if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *value = std::stoul(digits);
    return *value >= 1;
}

bool ParseSwitch(const std::string& sw, FcOptions* o) {
    std::string s = Upper(sw.substr(1));
    if (s == "A") o->abbreviate = true;
    else if (s == "B") o->binary = true;
    else if (s == "C") o->ignoreCase = true;
    else if (s == "L") o->forceText = true;
    else if (s == "N") o->numbers = true;
    else if (s == "T") o->keepTabs = true;
    else if (s == "W") o->squeezeBlanks = true;
    else if (s.compare(0, 2, "LB") == 0) return Number(s.substr(2), &o->bufferLines);
    else return Number(s, &o->resyncLines);
    return true;
}

bool BinaryByName(const std::string& name) {
    size_t dot = name.find_last_of(".\\:");
    if (dot == std::string::npos || name[dot] != '.') return false;
    std::string ext = Upper(name.substr(dot + 1));
    for (const char* b : {"EXE", "COM", "SYS", "OBJ", "LIB", "BIN"})
        if (ext == b) return true;
    return false;
}

std::string ExpandTabs(const std::string& line) {
    std::string out;
    for (char c : line) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out += c;
    }
    return out;
}

// What /W and /C leave of a line to compare: runs of blanks as one blank,
// none at either end; letters in one case.
std::string CompareKey(const std::string& line, const FcOptions& o) {
    std::string key;
    for (char c : line) {
        bool blank = c == ' ' || c == '\t';
        if (o.squeezeBlanks && blank) {
            if (!key.empty() && key.back() != ' ') key += ' ';
            continue;
        }
        key += o.ignoreCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    }
    if (o.squeezeBlanks && !key.empty() && key.back() == ' ') key.pop_back();
    return key;
}

bool LoadSide(const std::string& name, const FcOptions& o, Side* side) {
    side->name = Upper(name);
    if (!ReadDosTextFile(name, &side->shown)) return false;
    for (std::string& line : side->shown) {
        side->key.push_back(CompareKey(line, o));
        if (!o.keepTabs) line = ExpandTabs(line);
    }
    return true;
}

// Whether the files agree again at a[i] and b[j]: on `need` lines, or on
// all that is left of both when that is fewer.
bool AgreeAt(const Side& a, const Side& b, size_t i, size_t j, size_t need) {
    size_t leftA = a.key.size() - i, leftB = b.key.size() - j;
    if (leftA < need || leftB < need) {
        if (leftA != leftB) return false;
        need = leftA;
    }
    for (size_t k = 0; k < need; ++k)
        if (a.key[i + k] != b.key[j + k]) return false;
    return true;
}

// The nearest place after a difference at (i, j) where the files agree
// again, the fewest lines skipped first; false when there is none within
// the buffer.
bool Resync(const Side& a, const Side& b, size_t i, size_t j, const FcOptions& o, size_t* p, size_t* q) {
    if (i == a.key.size() || j == b.key.size()) {       // one has ended: the rest of the other differs
        *p = a.key.size();
        *q = b.key.size();
        return true;
    }
    for (size_t total = 1; total <= 2 * o.bufferLines; ++total)
        for (size_t skipA = 0; skipA <= total; ++skipA) {
            size_t skipB = total - skipA;
            if (skipA > o.bufferLines || skipB > o.bufferLines) continue;
            if (i + skipA > a.key.size() || j + skipB > b.key.size()) continue;
            if (AgreeAt(a, b, i + skipA, j + skipB, o.resyncLines)) {
                *p = i + skipA;
                *q = j + skipB;
                return true;
            }
        }
    return false;
}

std::string Shown(const Side& s, size_t index, const FcOptions& o) {
    if (!o.numbers) return s.shown[index] + "\n";
    char number[16];
    snprintf(number, sizeof number, "%5zu:  ", index + 1);
    return number + s.shown[index] + "\n";
}

// One side of a difference: the line before it, its own lines and the
// line after it, as far as the file has them; /A keeps the first and the
// last with "..." between.
std::string Block(const Side& s, size_t from, size_t to, const FcOptions& o) {
    std::vector<size_t> rows;
    if (from > 0) rows.push_back(from - 1);
    for (size_t k = from; k < to; ++k) rows.push_back(k);
    if (to < s.shown.size()) rows.push_back(to);
    std::string out = "***** " + s.name + "\n";
    for (size_t k = 0; k < rows.size(); ++k) {
        if (o.abbreviate && rows.size() > 2 && k > 0 && k + 1 < rows.size()) {
            if (k == 1) out += "...\n";
            continue;
        }
        out += Shown(s, rows[k], o);
    }
    return out;
}

// 0: the same, 1: different.
int CompareText(CommandContext& ctx, const Side& a, const Side& b, const FcOptions& o) {
    size_t i = 0, j = 0;
    bool differ = false;
    for (;;) {
        while (i < a.key.size() && j < b.key.size() && a.key[i] == b.key[j]) {
            ++i;
            ++j;
        }
        if (i == a.key.size() && j == b.key.size()) break;
        size_t p, q;
        differ = true;
        if (!Resync(a, b, i, j, o, &p, &q)) {
            ctx.Say("Resynch failed. Files are too different.\n");
            break;
        }
        ctx.Say(Block(a, i, p, o) + Block(b, j, q, o) + "*****\n\n");
        i = p;
        j = q;
    }
    if (!differ) ctx.Say("FC: no differences encountered\n\n");
    return differ ? 1 : 0;
}

int CompareBinary(CommandContext& ctx, const std::string& n1, const std::string& n2) {
    std::vector<std::string> bytes(2);
    const std::string* names[2] = {&n1, &n2};
    for (int k = 0; k < 2; ++k) {
        int fd = OpenDosFileForReading(*names[k]);
        if (fd < 0) {
            ctx.Complain("FC: cannot open " + Upper(*names[k]) + " - No such file or directory");
            return 2;
        }
        char buf[16384];
        ssize_t n;
        while ((n = read(fd, buf, sizeof buf)) > 0) bytes[k].append(buf, static_cast<size_t>(n));
        close(fd);
    }
    ctx.Say("Comparing files " + Upper(n1) + " and " + Upper(n2) + "\n");
    const std::string &a = bytes[0], &b = bytes[1];
    bool differ = a.size() != b.size();
    for (size_t k = 0; k < a.size() && k < b.size(); ++k) {
        if (a[k] == b[k]) continue;
        char line[40];
        snprintf(line, sizeof line, "%08zX: %02X %02X\n", k, static_cast<unsigned char>(a[k]),
                 static_cast<unsigned char>(b[k]));
        ctx.Say(line);
        differ = true;
    }
    if (a.size() != b.size())
        ctx.Say("FC: " + Upper(a.size() > b.size() ? n1 : n2) + " longer than " + Upper(a.size() > b.size() ? n2 : n1) +
                "\n");
    if (!differ) ctx.Say("FC: no differences encountered\n");
    ctx.Say("\n");
    return differ ? 1 : 0;
}

}  // namespace

// Errorlevel 0 when the files are the same, 1 when they differ, 2 when
// they could not be compared.
void CmdFc(CommandContext& ctx, const std::string& args) {
    ProgramArgs a = SplitProgramArgs(args);
    FcOptions o;
    for (const std::string& sw : a.switches)
        if (!ParseSwitch(sw, &o)) {
            ctx.Complain("FC: Invalid switch");
            ctx.SetErrorLevel(2);
            return;
        }
    if (a.names.size() < 2) {
        ctx.Complain("FC: Insufficient number of file names");
        ctx.SetErrorLevel(2);
        return;
    }
    if (a.names.size() > 2 || (o.binary && o.forceText)) {
        ctx.Complain(a.names.size() > 2 ? "FC: Too many file names" : "FC: Incompatible switches");
        ctx.SetErrorLevel(2);
        return;
    }
    const std::string &n1 = a.names[0], &n2 = a.names[1];
    if (o.binary || (!o.forceText && (BinaryByName(n1) || BinaryByName(n2)))) {
        ctx.SetErrorLevel(CompareBinary(ctx, n1, n2));
        return;
    }
    Side s1, s2;
    for (auto [name, side] : {std::pair{&n1, &s1}, std::pair{&n2, &s2}})
        if (!LoadSide(*name, o, side)) {
            ctx.Complain("FC: cannot open " + Upper(*name) + " - No such file or directory");
            ctx.SetErrorLevel(2);
            return;
        }
    ctx.Say("Comparing files " + s1.name + " and " + s2.name + "\n");
    ctx.SetErrorLevel(CompareText(ctx, s1, s2, o));
}
