// DELTREE, built in: a directory and all it holds, or a file, as the
// MS-DOS 6.22 utility deletes them, through the same guarded deletion as
// the menu's: the tree is walked by handles, a link in it is deleted as a
// link and never followed, a file system mounted in it is left alone, and
// a tree is refused when it is a drive's root, lies outside its drive
// through a link, or would take a drive's root, the menu's directory, its
// batch directory or a drive's current directory with it.
#include <cstring>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/treedelete.h"
#include "shell/cmdline.h"
#include "shell/commands.h"
#include "shell/dosnames.h"

namespace {

// The host directories a tree may not take with it: the menu's own
// directory (where DOSPILOT is, on the PATH or in C:\MENU) and the batch
// directory its DOSPILOT.CFG names.
std::vector<std::string> SystemDirectories(const CommandContext& ctx) {
    std::string path;
    ctx.GetVar("PATH", &path);
    std::vector<std::string> menuDirs = {"C:\\MENU\\"};
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(';', start);
        std::string dir = Trim(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!dir.empty()) menuDirs.push_back(dir.back() == '\\' ? dir : dir + "\\");
        if (end == std::string::npos) break;
        start = end + 1;
    }
    std::vector<std::string> hosts;
    for (const std::string& dir : menuDirs) {
        if (!FileExists((dir + "DOSPILOT").c_str()) && !FileExists((dir + "DOSPILOT.CFG").c_str())) continue;
        std::string host;
        if (ResolveDosPath(dir.c_str(), &host)) hosts.push_back(host);
        // The first line of the configuration is the batch directory.
        char line[DOS_PATH_MAX];
        if (DosFile* cfg = FOpen((dir + "DOSPILOT.CFG").c_str(), "rt")) {
            if (FGets(line, sizeof line, cfg)) {
                std::string batch = Trim(std::string(line, strcspn(line, "\r\n")));
                if (!batch.empty() && batch.back() != '\\') batch += '\\';
                if (!batch.empty() && ResolveDosPath(batch.c_str(), &host)) hosts.push_back(host);
            }
            FClose(cfg);
        }
    }
    return hosts;
}

// Why the tree may not go, or "" when it may.
std::string Refusal(const CommandContext& ctx, const DeletionTree& tree, int drive) {
    std::string root = DriveHostRoot(drive);
    if (tree.Is(root)) return "Cannot delete the root directory of a drive";
    if (!tree.LiesIn(root)) return "Cannot delete a directory that lies outside its drive";
    for (int d = 0; d < 26; ++d) {
        if (!DriveMapped(d)) continue;
        if (tree.Holds(DriveHostRoot(d))) return "Cannot delete a directory that holds the root of a drive";
        if (tree.Holds(CurDirHostPath(d + 1)))
            return std::string("Cannot delete a directory that holds the current directory of drive ") + char('A' + d) + ":";
    }
    for (const std::string& host : SystemDirectories(ctx))
        if (tree.Holds(host)) return "Cannot delete a directory that holds the menu or its batch files";
    return "";
}

// One directory: checked, then deleted; false when it was refused or
// part of it stayed.
bool DeleteTree(CommandContext& ctx, const std::string& dosPath, const std::string& shown) {
    std::string full;
    if (!ResolveDosPath(dosPath.c_str(), nullptr, &full)) return false;
    DeletionTree tree;
    if (!tree.Open((full.back() == '\\' ? full : full + "\\").c_str())) return true;   // gone meanwhile
    std::string refusal = tree.IsOpen() ? Refusal(ctx, tree, full[0] - 'A') : "";
    if (!refusal.empty()) {
        ctx.Complain(refusal + " - " + full);
        return false;
    }
    ctx.Say("Deleting " + shown + "...\n");
    std::string stuck;
    TreeOutcome outcome = tree.Delete([&](TreeStep step, const std::string& name) {
        if (step == TREE_FILE_STUCK) stuck = name;
    });
    switch (outcome) {
    case TREE_ALL_GONE: return true;
    case TREE_HIDDEN_STAYED: ctx.Complain("Hidden and system files stay, and the directories that hold them - " + full); break;
    case TREE_PART_STAYED: ctx.Complain("Part of the tree could not be deleted - " + full); break;
    case TREE_STOPPED: ctx.Complain("Unable to delete - " + stuck); break;
    }
    return false;
}

bool DeleteFileEntry(CommandContext& ctx, const std::string& dosPath, const std::string& shown) {
    ctx.Say("Deleting " + shown + "...\n");
    ClearReadOnly(dosPath.c_str());
    if (RemoveFile(dosPath.c_str()) == 0) return true;
    ctx.Complain("Access denied - " + Upper(dosPath));
    return false;
}

// "Delete directory "X" and all its subdirectories? [yn] ", or for a file
// "Delete file "X"? [yn] ".
bool Confirmed(CommandContext& ctx, bool isDir, const std::string& shown) {
    if (isDir)
        ctx.Say("Delete directory \"" + shown + "\" and all its subdirectories? [yn] ");
    else
        ctx.Say("Delete file \"" + shown + "\"? [yn] ");
    return ReadAnswerKey(ctx, "YN") == 'Y';
}

}  // namespace

void CmdDeltree(CommandContext& ctx, const std::string& args) {
    bool ask = true;
    std::vector<std::string> names;
    for (const std::string& w : DosWords(args)) {
        if (w[0] != '/') {
            names.push_back(w);
        } else if (Upper(w) == "/Y") {
            ask = false;
        } else {
            ctx.Complain("Invalid switch - " + Upper(w));
            ctx.SetErrorLevel(1);
            return;
        }
    }
    if (names.empty()) {
        ctx.Complain("Required parameter missing");
        ctx.SetErrorLevel(1);
        return;
    }
    bool ok = true;
    for (const std::string& typed : names) {
        // Each entry the name matches, hidden and system ones too: DELTREE
        // is the command that deletes what DEL leaves.
        std::string dir = DirPart(typed);
        std::vector<std::pair<std::string, bool>> entries;
        FindData fd;
        if (!HasWildcards(typed) && IsDirectory(typed)) {
            // A directory named as it is ("C:\", ".", "GAMES\") is the one
            // entry; a search would not find a root or a path's last ".".
            entries.emplace_back(typed, true);
            dir.clear();
        }
        for (int r = entries.empty() ? FindFirst(typed.c_str(), &fd, FA_RDONLY | FA_HIDDEN | FA_SYSTEM | FA_DIREC | FA_ARCH) : -1;
             r == 0; r = FindNext(&fd))
            if (strcmp(fd.name, ".") != 0 && strcmp(fd.name, "..") != 0)
                entries.emplace_back(fd.name, (fd.attrib & FA_DIREC) != 0);
        FindClose(&fd);
        for (const auto& [name, isDir] : entries) {
            std::string path = dir + name;
            std::string shown = HasWildcards(typed) ? dir + name : typed;
            if (ask && !Confirmed(ctx, isDir, shown)) continue;
            if (!(isDir ? DeleteTree(ctx, path, shown) : DeleteFileEntry(ctx, path, shown))) ok = false;
        }
    }
    ctx.SetErrorLevel(ok ? 0 : 1);
}
