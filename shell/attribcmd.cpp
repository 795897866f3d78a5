// ATTRIB, built in: the attributes of files listed, and read-only set or
// cleared, as the MS-DOS 6.22 utility does it.
//
// The drives keep only one attribute that can be changed: read-only is the
// owner's write permission.  Hidden is a host name beginning with a point
// and system an entry that is no file or directory (a pipe, a device), and
// every file is waiting to be archived; none of those can be changed here,
// and ATTRIB says so rather than pretend.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"
#include "shell/filecopy.h"

namespace {

struct AttribOptions {
    int readOnly = 0;            // +1 set, -1 clear, 0 leave
    bool sub = false;
    std::string pattern;
};

bool Parse(CommandContext& ctx, const std::string& args, AttribOptions* o) {
    std::string error;
    for (const std::string& w : DosWords(args)) {
        std::string u = Upper(w);
        if (u == "/S") {
            o->sub = true;
        } else if (u[0] == '/') {
            error = "Invalid switch - " + u;
        } else if ((u[0] == '+' || u[0] == '-') && u.size() == 2 && strchr("RASH", u[1])) {
            if (u[1] == 'R')
                o->readOnly = u[0] == '+' ? 1 : -1;
            else
                error = "Only the read-only attribute can be changed on these drives - " + u;
        } else if (u[0] == '+' || u[0] == '-') {
            error = "Parameter format not correct - " + u;
        } else {
            error = TakePattern(w, &o->pattern);
        }
        if (!error.empty()) {
            ctx.Complain(error);
            ctx.Fail();
            return false;
        }
    }
    if (o->pattern.empty()) o->pattern = "*.*";
    return true;
}

// "A  SHR     C:\PATH\NAME.EXT".
std::string ListingLine(unsigned char attrib, const std::string& full) {
    char head[16];
    snprintf(head, sizeof head, "%c  %c%c%c     ", (attrib & FA_ARCH) ? 'A' : ' ', (attrib & FA_SYSTEM) ? 'S' : ' ',
             (attrib & FA_HIDDEN) ? 'H' : ' ', (attrib & FA_RDONLY) ? 'R' : ' ');
    return head + full;
}

// Lists or changes the files `mask` matches in `dir`, and with /S in the
// directories below; how many it found.
int Visit(CommandContext& ctx, const AttribOptions& o, const std::string& dir, const std::string& mask) {
    int found = 0;
    FindData fd;
    for (int r = FindFirst((dir + mask).c_str(), &fd, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_ARCH); r == 0;
         r = FindNext(&fd)) {
        if (fd.attrib & FA_DIREC) continue;
        ++found;
        std::string path = dir + fd.name;
        std::string full = FullDosPath(path);
        if (o.readOnly == 0) {
            ctx.Say(ListingLine(fd.attrib, full) + "\n");
        } else if (fd.attrib & (FA_HIDDEN | FA_SYSTEM)) {
            // DOS leaves the read-only attribute of hidden and system
            // files alone unless those are changed too.
            ctx.Complain(std::string("Not resetting ") + ((fd.attrib & FA_SYSTEM) ? "system" : "hidden") + " file - " + full);
        } else if ((o.readOnly > 0 ? SetReadOnly(path.c_str()) : ClearReadOnly(path.c_str())) != 0) {
            ctx.Complain("Access denied - " + full);
            ctx.Fail();
        }
    }
    FindClose(&fd);
    if (!o.sub) return found;
    std::vector<std::string> subdirs;
    for (int r = FindFirst((dir + "*.*").c_str(), &fd, FA_DIREC); r == 0; r = FindNext(&fd))
        if ((fd.attrib & FA_DIREC) && fd.name[0] != '.') subdirs.push_back(fd.name);
    FindClose(&fd);
    for (const std::string& name : subdirs) found += Visit(ctx, o, dir + name + "\\", mask);
    return found;
}

}  // namespace

void CmdAttrib(CommandContext& ctx, const std::string& args) {
    AttribOptions o;
    if (!Parse(ctx, args, &o)) return;
    std::string pattern = o.pattern;
    if (pattern.back() == '\\' || pattern.back() == ':') pattern += "*.*";
    std::string dir = DirPart(pattern);
    if (Visit(ctx, o, dir, pattern.substr(dir.size())) == 0) {
        ctx.Complain("File not found - " + Upper(o.pattern));
        ctx.Fail();
    }
}
