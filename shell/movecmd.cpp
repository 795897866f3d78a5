// MOVE, built in: files moved to a directory or another name, and a
// directory renamed, as the MS-DOS 6.22 utility does it, each file's line
// ending in "[ok]" or what went wrong.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"
#include "shell/filecopy.h"

namespace {

int DriveOfFull(const std::string& full) { return full.empty() ? -1 : full[0] - 'A'; }

bool IsReadOnlyFile(const std::string& host) {
    struct stat st;
    return lstat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

// What is said after a file's line for a failure.
std::string Bracketed(int error) {
    switch (error) {
    case ENOSPC:
    case EDQUOT: return "[Insufficient disk space]";
    case EACCES:
    case EPERM:
    case EROFS: return "[Access denied]";
    case ENOENT:
    case ENOTDIR: return "[Path not found]";
    default: return "[Unable to write destination]";
    }
}

// One file to `target`: renamed on its own drive, else copied whole and
// then deleted.  0 or the errno of the failure.
int MoveFile(const SourceFile& f, const std::string& target, bool replace) {
    std::string targetFull = FullDosPath(target);
    std::string targetDir = DirPart(target);
    if (!targetDir.empty() && !IsDirectory(targetDir)) return ENOENT;
    bool sameDrive = DriveOfFull(FullDosPath(f.dosPath)) == DriveOfFull(targetFull);
    if (sameDrive && !replace) return RenameFile(f.dosPath.c_str(), target.c_str()) == 0 ? 0 : EACCES;
    // The copy is complete before the source goes; a read-only source
    // would stay behind as a second copy, so it is refused first.
    if (IsReadOnlyFile(f.host)) return EACCES;
    if (int error = CopyWhole(f.host, target, false)) return error;
    return RemoveFile(f.dosPath.c_str()) == 0 ? 0 : EACCES;
}

// MOVE OLDDIR NEWDIR: a directory gets a new name.
void RenameDirectory(CommandContext& ctx, const std::string& from, const std::string& to) {
    std::string line = Lower(FullDosPath(from)) + " => " + Lower(FullDosPath(to));
    bool ok = RenameFile(from.c_str(), to.c_str()) == 0;
    ctx.Say(line + (ok ? " [ok]\n" : " [Unable to rename directory]\n"));
    ctx.SetErrorLevel(ok ? 0 : 1);
}

}  // namespace

void CmdMove(CommandContext& ctx, const std::string& args) {
    int overwrite = 0;
    std::vector<std::string> names;
    for (const std::string& w : DosWords(args)) {
        std::string u = Upper(w);
        if (w[0] != '/') {
            names.push_back(w);
        } else if (u == "/Y" || u == "/-Y") {
            overwrite = u == "/Y" ? 1 : -1;
        } else {
            ctx.Complain("Invalid switch - " + u);
            ctx.SetErrorLevel(1);
            return;
        }
    }
    if (names.size() < 2) {
        ctx.Complain("Required parameter missing");
        ctx.SetErrorLevel(1);
        return;
    }
    std::string dest = names.back();
    names.pop_back();
    bool destIsDir = dest.back() == '\\' || dest.back() == ':' || IsDirectory(dest);
    if (names.size() == 1 && !HasWildcards(names[0]) && IsDirectory(names[0]) && !destIsDir) {
        RenameDirectory(ctx, names[0], dest);
        return;
    }
    std::vector<SourceFile> files;
    for (const std::string& n : names) {
        bool wild;
        std::vector<SourceFile> found = ExpandSource(n, &wild);
        if (found.empty()) {
            ctx.Complain("File not found - " + Upper(n));
            ctx.SetErrorLevel(1);
            return;
        }
        files.insert(files.end(), found.begin(), found.end());
    }
    if (files.size() > 1 && !destIsDir) {
        ctx.Complain("Cannot move multiple files to a single file");
        ctx.SetErrorLevel(1);
        return;
    }
    std::string dir = dest.back() == '\\' || dest.back() == ':' ? dest : destIsDir ? dest + "\\" : "";
    OverwriteQuestion question(ctx, overwrite);
    int level = 0;
    for (const SourceFile& f : files) {
        std::string target = destIsDir ? dir + f.name : dest;
        if (!destIsDir && !CutToDosName(&target)) {
            ctx.Complain("File creation error - " + Upper(dest));
            ctx.SetErrorLevel(1);
            return;
        }
        std::string targetFull = FullDosPath(target), host;
        bool exists = ResolveDosPath(target.c_str(), &host) && std::filesystem::is_regular_file(host);
        std::string line = Lower(FullDosPath(f.dosPath)) + " => " + Lower(targetFull);
        if (exists && SameFile(f.host, host)) {
            ctx.Say(line + " [File cannot be copied onto itself]\n");
            level = 1;
            continue;
        }
        if (exists && !question.Allows(ctx, targetFull)) continue;
        int error = MoveFile(f, target, exists);
        ctx.Say(line + (error ? " " + Bracketed(error) : " [ok]") + "\n");
        if (error) level = 1;
    }
    ctx.SetErrorLevel(level);
}
