// DIR as MS-DOS 6.22 lists a directory: the volume and serial lines, one
// line per entry, the count of files and bytes and the bytes free; /P /W
// /B /S /L, /A[:attributes], /O[:order], and the switches of DIRCMD first.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dirformat.h"
#include "shell/dosnames.h"

namespace {

constexpr int kAllAttribs = FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH;
// Lines of a screen that /P fills before it asks for a key: the screen's
// 25 less the question and the line after it.
constexpr int kPageLines = 23;

struct DirOptions {
    bool pause = false, wide = false, bare = false, sub = false, lower = false;
    bool attribsGiven = false;
    std::string attribs;         // "HS", "-D"; empty with attribsGiven: every entry
    bool sortGiven = false;
    std::string order;           // "GN", "-D"
    std::string pattern;
};

bool ValidLetters(const std::string& s, const char* letters) {
    for (size_t i = 0; i < s.size(); ++i) {
        bool minus = s[i] == '-';
        if (minus && (i + 1 == s.size() || s[i + 1] == '-')) return false;
        if (!minus && !strchr(letters, s[i])) return false;
    }
    return true;
}

// One switch, "/-W" turning /W off; false for one DIR does not know.
bool ApplySwitch(const std::string& sw, DirOptions* o) {
    std::string u = Upper(sw.substr(1));
    bool off = !u.empty() && u[0] == '-';
    if (off) u.erase(0, 1);
    if (u.empty()) return false;
    bool* flag = u == "P" ? &o->pause : u == "W" ? &o->wide : u == "B" ? &o->bare : u == "S" ? &o->sub
               : u == "L" ? &o->lower : nullptr;
    if (flag) {
        *flag = !off;
        return true;
    }
    if (u[0] != 'A' && u[0] != 'O') return false;
    std::string letters = u.substr(u.size() > 1 && u[1] == ':' ? 2 : 1);
    if (u[0] == 'A') {
        if (!ValidLetters(letters, "DHSAR")) return false;
        o->attribsGiven = !off;
        o->attribs = letters;
    } else {
        if (!ValidLetters(letters, "NEDSG")) return false;
        o->sortGiven = !off;
        o->order = letters.empty() ? "GN" : letters;
    }
    return true;
}

bool ParseArgs(CommandContext& ctx, const std::string& text, DirOptions* o, bool fromDircmd) {
    for (const std::string& w : DosWords(text)) {
        std::string error;
        if (w[0] == '/') {
            if (!ApplySwitch(w, o)) error = "Invalid switch - " + Upper(w);
        } else {
            error = TakePattern(w, &o->pattern);
        }
        if (!error.empty()) {
            ctx.Complain(error);
            if (fromDircmd) ctx.Complain("(Error occurred in environment variable)");
            ctx.Fail();
            return false;
        }
    }
    return true;
}

// DOS's rule for what is listed: without /A all but hidden and system
// entries; /A alone every entry; each letter of /A one more condition.
bool Shown(unsigned char attrib, const DirOptions& o) {
    if (!o.attribsGiven) return !(attrib & (FA_HIDDEN | FA_SYSTEM));
    bool minus = false;
    for (char c : o.attribs) {
        if (c == '-') {
            minus = true;
            continue;
        }
        int bit = c == 'D' ? FA_DIREC : c == 'H' ? FA_HIDDEN : c == 'S' ? FA_SYSTEM : c == 'A' ? FA_ARCH : FA_RDONLY;
        if (((attrib & bit) != 0) == minus) return false;
        minus = false;
    }
    return true;
}

// Negative, zero or positive as `a` sorts before, with or after `b` by
// one letter of /O.
int CompareBy(char key, const DirEntry& a, const DirEntry& b) {
    switch (key) {
    case 'N': return a.name.compare(b.name);
    case 'E': return a.ext.compare(b.ext);
    case 'S': return a.size < b.size ? -1 : a.size > b.size;
    case 'D': return a.mtime < b.mtime ? -1 : a.mtime > b.mtime;
    default: return int(!(a.attrib & FA_DIREC)) - int(!(b.attrib & FA_DIREC));   // 'G'
    }
}

void Sort(std::vector<DirEntry>* entries, const std::string& order) {
    std::stable_sort(entries->begin(), entries->end(), [&](const DirEntry& a, const DirEntry& b) {
        bool minus = false;
        for (char key : order) {
            if (key == '-') {
                minus = true;
                continue;
            }
            int c = CompareBy(key, a, b);
            if (c != 0) return minus ? c > 0 : c < 0;
            minus = false;
        }
        return false;
    });
}

// The entries of the directory `dir` ("" or ending in a separator) that
// `mask` matches and the options show.
std::vector<DirEntry> Entries(const std::string& dir, const std::string& mask, const DirOptions& o) {
    std::vector<DirEntry> entries;
    FindData fd;
    for (int r = FindFirst((dir + mask).c_str(), &fd, kAllAttribs); r == 0; r = FindNext(&fd)) {
        if (!Shown(fd.attrib, o)) continue;
        DirEntry e{fd.name, "", fd.attrib, fd.size, 0};
        size_t dot = e.name.find('.');
        if (dot != std::string::npos && dot > 0 && e.name != "..") {
            e.ext = e.name.substr(dot + 1);
            e.name.resize(dot);
        }
        std::string host;
        struct stat st;
        if (ResolveDosPath((dir + fd.name).c_str(), &host) && (stat(host.c_str(), &st) == 0 || lstat(host.c_str(), &st) == 0))
            e.mtime = st.st_mtime;
        entries.push_back(std::move(e));
    }
    FindClose(&fd);
    if (o.sortGiven) Sort(&entries, o.order);
    return entries;
}

// The lines of one DIR, with the pause of /P after each screenful.
class Listing {
public:
    Listing(CommandContext& ctx, const DirOptions& o) : ctx_(ctx), o_(o) {}

    void Line(const std::string& text) {
        ctx_.Say(text + "\n");
        if (!o_.pause || ++lines_ < kPageLines) return;
        ctx_.Say("Press any key to continue . . .");
        ctx_.In().ReadKey();
        ctx_.Say("\n(continuing " + where_ + ")\n");
        lines_ = 1;
    }
    void At(const std::string& dirFull) { where_ = dirFull; }

    const DirOptions& Options() const { return o_; }
    unsigned long long files = 0, bytes = 0;     // in every directory listed
    int directories = 0;                         // listed with something in them

private:
    CommandContext& ctx_;
    const DirOptions& o_;
    std::string where_;
    int lines_ = 0;
};

std::string JoinDos(const std::string& full, const std::string& name) {
    return full.back() == '\\' ? full + name : full + "\\" + name;
}

void ListEntries(Listing& out, const std::vector<DirEntry>& entries, const std::string& full) {
    const DirOptions& o = out.Options();
    if (o.bare) {
        for (const DirEntry& e : entries)
            if (e.name != "." && e.name != "..")
                out.Line(o.sub ? JoinDos(o.lower ? Lower(full) : full, BareName(e, o.lower)) : BareName(e, o.lower));
        return;
    }
    if (!o.wide) {
        for (const DirEntry& e : entries) out.Line(ListingLine(e, o.lower));
        return;
    }
    std::string row;
    for (size_t i = 0; i < entries.size(); ++i) {
        std::string name = WideName(entries[i], o.lower);
        bool last = i % 5 == 4 || i + 1 == entries.size();
        row += last ? name : name + std::string(name.size() < 16 ? 16 - name.size() : 1, ' ');
        if (last) {
            out.Line(row);
            row.clear();
        }
    }
}

// One directory, and with /S the directories below it after it.
void ListTree(Listing& out, const std::string& dir, const std::string& full, const std::string& mask) {
    const DirOptions& o = out.Options();
    out.At(full);
    std::vector<DirEntry> entries = Entries(dir, mask, o);
    if (!entries.empty() || !o.sub) {
        unsigned long long bytes = 0;
        for (const DirEntry& e : entries)
            if (!(e.attrib & FA_DIREC)) bytes += static_cast<unsigned long long>(e.size);
        if (!o.bare) {
            if (o.sub) out.Line("");
            out.Line(" Directory of " + full);
            out.Line("");
        }
        ListEntries(out, entries, full);
        if (!o.bare && !entries.empty()) out.Line(FilesLine(entries.size(), bytes));
        out.files += entries.size();
        out.bytes += bytes;
        if (!entries.empty()) ++out.directories;
    }
    if (!o.sub) return;
    FindData fd;
    std::vector<std::string> subdirs;
    for (int r = FindFirst((dir + "*.*").c_str(), &fd, FA_DIREC | FA_HIDDEN | FA_SYSTEM); r == 0; r = FindNext(&fd))
        if ((fd.attrib & FA_DIREC) && strcmp(fd.name, ".") != 0 && strcmp(fd.name, "..") != 0) subdirs.push_back(fd.name);
    FindClose(&fd);
    for (const std::string& name : subdirs) ListTree(out, dir + name + "\\", JoinDos(full, name), mask);
}

// What DIR lists for a name typed: a directory stands for all of it, and
// a name without an extension for every extension ("dir README" lists
// README.*; ".TXT" is "*.TXT").
void SplitPattern(std::string p, std::string* dir, std::string* mask) {
    if (p.empty() || p.back() == '\\' || p.back() == ':')
        p += "*.*";
    else if (!HasWildcards(p) && IsDirectory(p))
        p += "\\*.*";
    *dir = DirPart(p);
    *mask = p.substr(dir->size());
    if ((*mask)[0] == '.' && *mask != "." && *mask != "..") *mask = "*" + *mask;
    if (mask->find('.') == std::string::npos) *mask += ".*";
}

int DriveOf(const std::string& dir) {
    if (dir.size() >= 2 && dir[1] == ':') return std::toupper(static_cast<unsigned char>(dir[0])) - 'A';
    return GetDisk();
}

}  // namespace

void CmdDir(CommandContext& ctx, const std::string& args) {
    DirOptions o;
    std::string dircmd;
    if (ctx.GetVar("DIRCMD", &dircmd) && !ParseArgs(ctx, dircmd, &o, true)) return;
    if (!ParseArgs(ctx, args, &o, false)) return;
    std::string dir, mask, full;
    SplitPattern(o.pattern, &dir, &mask);
    int drive = DriveOf(dir);
    if (!DriveMapped(drive)) {
        ctx.Complain("Invalid drive");
        ctx.Fail();
        return;
    }
    Listing out(ctx, o);
    if (!o.bare) {
        out.Line("");
        out.Line(std::string(" Volume in drive ") + char('A' + drive) + " has no label");
        out.Line(" Volume Serial Number is " + VolumeSerialNumber(drive));
    }
    bool found = ResolveDosPath((dir + ".").c_str(), nullptr, &full);
    if (found) {
        if (full.size() > 3 && full.back() == '.') full.pop_back();
        if (full.size() > 3 && full.back() == '\\') full.pop_back();
        ListTree(out, dir, full, mask);
    }
    if (out.directories == 0) {
        ctx.Complain("File not found");
        ctx.Fail();
        return;
    }
    if (o.bare) return;
    if (o.sub) {
        out.Line("");
        out.Line("     Total files listed:");
        out.Line(FilesLine(out.files, out.bytes));
    }
    out.Line(FreeLine(DiskFreeBytes(drive)));
}
