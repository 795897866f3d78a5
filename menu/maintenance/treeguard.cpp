// The checks made before a program's directory tree is deleted.  The tree
// deletion itself never enters a link; these checks keep the directory it
// starts from inside its drive and away from the system's own files.
#include "menu/maintenance/treeguard.h"

#include <cstring>
#include <filesystem>
#include <string>

#include "menu/common/globals.h"
#include "menu/config/config.h"
#include "menu/common/textbuf.h"
#include "platform/drives.h"

namespace fs = std::filesystem;

static bool IsDriveWord(const char* drive) {
    char letter = UpperChar(drive[0]);
    return letter >= 'A' && letter <= 'Z' && drive[1] == ':' && drive[2] == '\0';
}

static bool IsTreePath(const char* path) {
    size_t len = strlen(path);
    return len > 0 && path[0] == '\\' && path[len - 1] == '\\';
}

// The host directory a DOS directory really is, links and ".." resolved;
// false when there is none.
static bool RealDir(const char* dosDir, fs::path* real) {
    std::string host;
    if (!ResolveDosPath(dosDir, &host)) return false;
    std::error_code ec;
    *real = fs::canonical(host, ec);
    return !ec && fs::is_directory(*real, ec);
}

// inner is outer or lies below it.
static bool Within(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
        if (o->empty()) continue;
        if (i == inner.end() || *i != *o) return false;
    }
    return true;
}

// The directory part of a DOS file name or directory ("C:\MENU\" of
// "C:\MENU\DOSPILOT", or of "C:\MENU\" itself) lies in the tree.
static bool HoldsDirOf(const fs::path& tree, const char* dosName) {
    char dir[LINE_BUF];
    CopyBounded(dir, sizeof dir, dosName);
    char* lastSlash = strrchr(dir, '\\');
    if (lastSlash == nullptr) return false;
    lastSlash[1] = '\0';
    fs::path real;
    return RealDir(dir, &real) && Within(real, tree);
}

TreeVerdict CheckTreeMayGo(const char* drive, const char* path) {
    if (!IsDriveWord(drive) || !IsTreePath(path)) return TREE_BAD_NAME;
    if (strcmp(path, "\\") == 0) return TREE_IS_ROOT;
    char dosDir[LINE_BUF];
    if (!JoinBounded(dosDir, sizeof dosDir, drive, path)) return TREE_BAD_NAME;
    fs::path tree;
    if (!RealDir(dosDir, &tree)) return TREE_MAY_GO;        // nothing there to delete
    std::error_code ec;
    fs::path root = fs::canonical(DriveHostRoot(UpperChar(drive[0]) - 'A'), ec);
    if (ec) return TREE_MAY_GO;
    if (tree == root) return TREE_IS_ROOT;
    if (!Within(tree, root)) return TREE_OUTSIDE_DRIVE;
    if (HoldsDirOf(tree, PathToBatch)) return TREE_HOLDS_BATCH;
    if (HoldsDirOf(tree, ProgramPath)) return TREE_HOLDS_MENU;
    return TREE_MAY_GO;
}
