// XCOPY, built in: files and, with /S, the directories below them, as the
// MS-DOS 6.22 utility copies them, with its messages and errorlevels.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/drives.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"
#include "shell/filecopy.h"

namespace {

// The errorlevels XCOPY ends with.
enum { kCopied = 0, kNoFiles = 1, kInitError = 4, kWriteError = 5 };

struct XcopyOptions {
    std::string source, dest;
    bool hasDest = false;
    bool sub = false, empty = false, verify = false, ask = false, wait = false;
    bool since = false;
    time_t sinceTime = 0;
    int overwrite = 0;            // +1 /Y, -1 /-Y
};

// "/D:mm-dd-yy" (or with '/' or '.', the year in two or four digits): the
// start of that day, local time.
bool ParseDate(const std::string& text, time_t* t) {
    int m, d, y;
    char s1, s2;
    if (sscanf(text.c_str(), "%d%c%d%c%d", &m, &s1, &d, &s2, &y) != 5 || s1 != s2 || !strchr("-/.", s1)) return false;
    if (y < 80) y += 2000;
    else if (y < 100) y += 1900;
    if (m < 1 || m > 12 || d < 1 || d > 31) return false;
    struct tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    tm.tm_isdst = -1;
    *t = mktime(&tm);
    return *t != static_cast<time_t>(-1);
}

bool ApplySwitch(const std::string& sw, XcopyOptions* o) {
    std::string u = Upper(sw);
    if (u == "/S") o->sub = true;
    else if (u == "/E") o->empty = true;
    else if (u == "/V") o->verify = true;
    else if (u == "/P") o->ask = true;
    else if (u == "/W") o->wait = true;
    else if (u == "/Y") o->overwrite = 1;
    else if (u == "/-Y") o->overwrite = -1;
    // Every file here carries the archive attribute, and it cannot be
    // cleared: /A and /M copy every file.
    else if (u == "/A" || u == "/M") return true;
    else if (u.rfind("/D:", 0) == 0) return (o->since = ParseDate(u.substr(3), &o->sinceTime));
    else return false;
    return true;
}

bool Parse(CommandContext& ctx, const std::string& args, XcopyOptions* o) {
    std::string error;
    std::vector<std::string> names;
    for (const std::string& w : DosWords(args)) {
        if (w[0] != '/') names.push_back(w);
        else if (!ApplySwitch(w, o)) error = Upper(w).rfind("/D:", 0) == 0 ? "Invalid date" : "Invalid switch - " + Upper(w);
        if (!error.empty()) break;
    }
    if (error.empty() && (names.empty() || names.size() > 2)) error = "Invalid number of parameters";
    if (!error.empty()) {
        ctx.Complain(error);
        ctx.SetErrorLevel(kInitError);
        return false;
    }
    o->source = names[0];
    o->hasDest = names.size() == 2;
    if (o->hasDest) o->dest = names[1];
    return true;
}

// One file to copy: its directory below the source's ("SUB\" or "") and
// its DOS name.
struct Item {
    std::string rel, name, host;
};

// The files `mask` matches in `dir` + `rel`, and with /S in the
// directories below it; with /E every directory met, for the empty ones.
void Collect(const XcopyOptions& o, const std::string& dir, const std::string& rel, const std::string& mask,
             std::vector<Item>* items, std::vector<std::string>* dirs) {
    FindData fd;
    for (int r = FindFirst((dir + rel + mask).c_str(), &fd, FA_RDONLY | FA_ARCH); r == 0; r = FindNext(&fd)) {
        Item item{rel, fd.name, ""};
        struct stat st;
        if (!ResolveDosPath((dir + rel + fd.name).c_str(), &item.host) || stat(item.host.c_str(), &st) != 0) continue;
        if (o.since && st.st_mtime < o.sinceTime) continue;
        items->push_back(std::move(item));
    }
    FindClose(&fd);
    if (!o.sub) return;
    std::vector<std::string> subdirs;
    for (int r = FindFirst((dir + rel + "*.*").c_str(), &fd, FA_DIREC); r == 0; r = FindNext(&fd))
        if ((fd.attrib & FA_DIREC) && fd.name[0] != '.') subdirs.push_back(fd.name);
    FindClose(&fd);
    for (const std::string& name : subdirs) {
        dirs->push_back(rel + name + "\\");
        Collect(o, dir, rel + name + "\\", mask, items, dirs);
    }
}

enum class DestKind { Directory, File, Template };

// What the destination is: a directory (made when it is missing), one
// file, or a name with wildcards.  A name that is not there yet is asked
// about, as XCOPY asks.  False when the question is not answered.
bool DestinationKind(CommandContext& ctx, const XcopyOptions& o, DestKind* kind, std::string* dir) {
    std::string d = o.hasDest ? o.dest : "";
    if (d.empty() || d.back() == '\\' || d.back() == ':' || IsDirectory(d)) {
        *kind = DestKind::Directory;
        *dir = d.empty() || d.back() == '\\' || d.back() == ':' ? d : d + "\\";
        return true;
    }
    if (HasWildcards(d)) {
        *kind = DestKind::Template;
        *dir = DirPart(d);
        return true;
    }
    std::string host;
    if (ResolveDosPath(d.c_str(), &host) && std::filesystem::exists(host)) {
        *kind = DestKind::File;
        return true;
    }
    ctx.Say("Does " + Upper(d) + " specify a file name\nor directory name on the target\n(F = file, D = directory)?");
    int answer = ReadAnswerKey(ctx, "FD");
    if (answer == 0) return false;
    *kind = answer == 'F' ? DestKind::File : DestKind::Directory;
    *dir = d + "\\";
    return true;
}

// With /S, a destination inside the source would copy its own copies.
bool Cyclic(const std::string& sourceDir, const std::string& destDir) {
    namespace fs = std::filesystem;
    std::string src, dst;
    if (!ResolveDosPath((sourceDir + ".").c_str(), &src) || !ResolveDosPath((destDir + ".").c_str(), &dst)) return false;
    std::error_code ec;
    std::string s = fs::weakly_canonical(src, ec).string(), d = fs::weakly_canonical(dst, ec).string();
    return d == s || d.rfind(s + "/", 0) == 0;
}

struct XcopyRun {
    CommandContext& ctx;
    const XcopyOptions& o;
    OverwriteQuestion question;
    int copied = 0;
};

// Copies one file; the errorlevel to end with when the copy must stop,
// else -1.
int CopyItem(XcopyRun& run, const Item& item, const std::string& shown, DestKind kind, const std::string& destDir) {
    std::string target = kind == DestKind::File ? run.o.dest
                       : kind == DestKind::Template
                           ? destDir + item.rel + NameFromTemplate(run.o.dest.substr(destDir.size()), item.name)
                           : destDir + item.rel + item.name;
    if (run.o.ask) {
        run.ctx.Say(shown + " (Y/N)?");
        if (ReadAnswerKey(run.ctx, "YN") != 'Y') return -1;
    }
    if (!MakeDirs(DirPart(target))) {
        run.ctx.Complain("Unable to create directory");
        return kInitError;
    }
    std::string full = FullDosPath(target), host;
    bool exists = ResolveDosPath(target.c_str(), &host) && std::filesystem::is_regular_file(host);
    if (exists && SameFile(item.host, host)) {
        run.ctx.Complain("File cannot be copied onto itself");
        return kInitError;
    }
    if (exists && !run.question.Allows(run.ctx, full)) return -1;
    if (!run.o.ask) run.ctx.Say(shown + "\n");
    if (int error = CopyWhole(item.host, target, run.o.verify)) {
        run.ctx.Complain(WriteFailureMessage(error, full));
        return kWriteError;
    }
    ++run.copied;
    return -1;
}

}  // namespace

void CmdXcopy(CommandContext& ctx, const std::string& args) {
    XcopyOptions o;
    if (!Parse(ctx, args, &o)) return;
    std::string src = o.source, mask = "*.*";
    if (src.back() != '\\' && src.back() != ':' && (HasWildcards(src) || !IsDirectory(src))) {
        mask = src.substr(DirPart(src).size());
        src = DirPart(src);
    } else if (src.back() != '\\' && src.back() != ':') {
        src += "\\";
    }
    if (src.size() >= 2 && src[1] == ':' && !DriveMapped(std::toupper(static_cast<unsigned char>(src[0])) - 'A')) {
        ctx.Complain("Invalid drive");
        ctx.SetErrorLevel(kInitError);
        return;
    }
    DestKind kind;
    std::string destDir;
    if (!DestinationKind(ctx, o, &kind, &destDir)) {
        ctx.SetErrorLevel(kInitError);
        return;
    }
    if (o.sub && kind != DestKind::File && Cyclic(src, destDir)) {
        ctx.Complain("Cannot perform a cyclic copy");
        ctx.SetErrorLevel(kInitError);
        return;
    }
    if (o.wait) {
        ctx.Say("Press any key to begin copying file(s)");
        ctx.In().ReadKey();
        ctx.Say("\n");
    }
    ctx.Say("Reading source file(s)...\n");
    std::vector<Item> items;
    std::vector<std::string> dirs;
    Collect(o, src, "", mask, &items, &dirs);
    if (items.empty()) {
        ctx.Complain("File not found - " + Upper(o.source));
        SayCopied(ctx, 0, "File(s)");
        ctx.SetErrorLevel(kNoFiles);
        return;
    }
    XcopyRun run{ctx, o, OverwriteQuestion(ctx, o.overwrite)};
    int level = kCopied;
    for (const Item& item : items) {
        int stop = CopyItem(run, item, Upper(src) + item.rel + item.name, kind, destDir);
        if (stop >= 0) {
            level = stop;
            break;
        }
    }
    if (level == kCopied && o.empty && kind == DestKind::Directory)
        for (const std::string& d : dirs)
            if (!MakeDirs(destDir + d)) {
                ctx.Complain("Unable to create directory");
                level = kInitError;
                break;
            }
    SayCopied(ctx, run.copied, "File(s)");
    ctx.SetErrorLevel(level);
}
