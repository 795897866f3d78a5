// Deleting a directory tree through handles: what goes and what stays,
// the names it reports, changes made under it at the moment that matters,
// mounts inside it, and the checks made on the open tree.  Every case ends
// with a look at a directory of sentinel files outside every drive.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/treedelete.h"
#include "tests/support/mounts.h"
#include "tests/support/sentinel.h"
#include "tests/support/tempdrives.h"
#include "tests/support/undeletable.h"

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// One entry of a tree made for a test.
struct Node {
    std::string path;        // below the tree's top, '/' between names
    char kind;               // f file, r read-only file, d directory, l link, h hard link, p pipe
    std::string target = "";   // what a link or hard link leads to
};

void Build(const std::string& top, const std::vector<Node>& nodes) {
    fs::create_directories(top);
    for (const Node& n : nodes) {
        std::string path = top + "/" + n.path;
        fs::create_directories(fs::path(path).parent_path());
        switch (n.kind) {
        case 'd': fs::create_directories(path); break;
        case 'l': fs::create_symlink(n.target, path); break;
        case 'h': fs::create_hard_link(n.target, path); break;
        case 'p': mkfifo(path.c_str(), 0644); break;
        default:
            std::ofstream(path) << n.path;
            if (n.kind == 'r') fs::permissions(path, fs::perms::owner_read);
        }
    }
}

const char* StepWord(TreeStep step) {
    switch (step) {
    case TREE_FILE_DELETED: return "deleted";
    case TREE_DIR_REMOVED: return "removed";
    case TREE_DIR_KEPT: return "kept";
    case TREE_MOUNT_SKIPPED: return "mount";
    case TREE_FILE_STUCK: return "stuck";
    }
    return "?";
}

class TreeDeleteTest : public ::testing::Test {
protected:
    TempDrives td{"CD"};
    Sentinel outside{td.Root() + "/outside"};
    Lines report;

    std::string Top() const { return td.Path('C', "T"); }
    // Deletes C:\T\ as opened now; the report in `report`.
    TreeOutcome DeleteTree(const TreeHook& hook = nullptr, const char* dosDir = "C:\\T\\") {
        report.clear();
        DeletionTree tree;
        EXPECT_TRUE(tree.Open(dosDir)) << dosDir;
        return tree.Delete([&](TreeStep step, const std::string& name) { report.push_back(std::string(StepWord(step)) + " " + name); },
                           hook);
    }
};

TEST_F(TreeDeleteTest, FilesLinksAndDirectoriesGoHiddenAndSystemEntriesStayWithTheirDirectories) {
    std::string out = outside.dir;
    struct Case {
        const char* what;
        std::vector<Node> tree;
        Lines report;
        TreeOutcome outcome;
        std::vector<std::string> staying;
    } cases[] = {
        {"plain tree, depth first in name order",
         {{"A.DAT", 'f'}, {"EMPTY", 'd'}, {"SUB/B.DAT", 'f'}, {"SUB/DEEP/C.DAT", 'f'}},
         {"deleted C:\\T\\A.DAT", "removed C:\\T\\EMPTY", "deleted C:\\T\\SUB\\B.DAT", "deleted C:\\T\\SUB\\DEEP\\C.DAT",
          "removed C:\\T\\SUB\\DEEP", "removed C:\\T\\SUB", "removed C:\\T"},
         TREE_ALL_GONE, {}},
        {"links go as links; read-only files and hard links go without touching what else they are",
         {{"DANGLE", 'l', "/nonexistent/x"}, {"HARD", 'h', out + "/RO.TXT"}, {"LINKDIR", 'l', out},
          {"LINKFILE", 'l', out + "/KEEP.TXT"}, {"RO.DAT", 'r'}},
         {"deleted C:\\T\\DANGLE", "deleted C:\\T\\HARD", "deleted C:\\T\\LINKDIR", "deleted C:\\T\\LINKFILE",
          "deleted C:\\T\\RO.DAT", "removed C:\\T"},
         TREE_ALL_GONE, {}},
        {"hidden entries, a pipe and the directories holding them stay",
         {{".HIDDIR/X.DAT", 'f'}, {"A.DAT", 'f'}, {"PIPE/FIFO", 'p'}, {"SAVE/.hidden", 'f'}, {"SAVE/G.SAV", 'f'}},
         {"deleted C:\\T\\A.DAT", "kept C:\\T\\PIPE", "deleted C:\\T\\SAVE\\G.SAV", "kept C:\\T\\SAVE", "kept C:\\T"},
         TREE_HIDDEN_STAYED, {".HIDDIR/X.DAT", "PIPE/FIFO", "SAVE/.hidden"}},
    };
    for (const Case& c : cases) {
        Build(Top(), c.tree);
        EXPECT_EQ(DeleteTree(), c.outcome) << c.what;
        EXPECT_EQ(report, c.report) << c.what;
        for (const std::string& s : c.staying) EXPECT_TRUE(fs::exists(fs::symlink_status(Top() + "/" + s))) << c.what << ": " << s;
        EXPECT_EQ(fs::exists(Top()), !c.staying.empty()) << c.what;
        EXPECT_TRUE(outside.Intact()) << c.what;
        fs::remove_all(Top());
    }
}

// Host names that are no 8.3 names are known by aliases numbered over the
// names of their directory; twins in case too.  Each line names the entry
// as the drive showed it before anything went.
TEST_F(TreeDeleteTest, EachEntryIsReportedByTheDosNameItHadBeforeTheDeletion) {
    std::string out = outside.dir;
    const std::vector<std::vector<Node>> trees = {
        {{"longname1", 'f'}, {"longname2/F.DAT", 'f'}, {"longname3", 'l', out}, {"longname4", 'f'}},
        {{"LONGDI~1", 'l', out}, {"Long Directory/a long file name.text", 'f'}, {"longdi~2", 'f'}},
        {{"SUB", 'l', out}, {"sub/F.DAT", 'f'}, {"Sub", 'f'}},
        {{"LONGNA~1", 'f'}, {"longname/x", 'f'}, {"longname.x", 'l', out}},
    };
    for (const auto& tree : trees) {
        Build(Top(), tree);
        Lines expected;
        for (auto it = fs::recursive_directory_iterator(Top()); it != fs::recursive_directory_iterator(); ++it) {
            std::string dos;
            ASSERT_TRUE(HostToDosPath(it->path().string(), &dos)) << it->path();
            expected.push_back((it->is_directory() && !it->is_symlink() ? "removed " : "deleted ") + dos);
        }
        expected.push_back("removed C:\\T");
        EXPECT_EQ(DeleteTree(), TREE_ALL_GONE);
        Lines got = report;
        std::sort(got.begin(), got.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(got, expected) << tree[0].path;
        EXPECT_FALSE(fs::exists(Top()));
        EXPECT_TRUE(outside.Intact());
    }
}

// The test changes the tree at the moment the walk is about to act on one
// of its entries: it has looked at the entry and not yet opened or
// deleted it.
TEST_F(TreeDeleteTest, WhatIsChangedUnderTheWalkNeverLeadsItOutOfTheTree) {
    td.Write('D', "D.DAT", "drive D");
    std::string driveD = Snapshot(td.Host('D'));
    std::string top = Top(), moved = td.Root() + "/moved", out = outside.dir, rootD = td.Host('D');
    struct Case {
        const char* what;
        const char* at;                      // the entry whose turn it is
        std::function<void()> change;
        Lines report;
        TreeOutcome outcome;
    } cases[] = {
        {"a subdirectory becomes a link to a directory outside every drive", "C:\\T\\SUB",
         [&] { fs::rename(top + "/SUB", moved); fs::create_directory_symlink(out, top + "/SUB"); },
         {"deleted C:\\T\\A.DAT", "deleted C:\\T\\SUB", "deleted C:\\T\\Z.DAT", "removed C:\\T"}, TREE_ALL_GONE},
        {"a subdirectory becomes a link to another drive's root", "C:\\T\\SUB",
         [&] { fs::rename(top + "/SUB", moved); fs::create_directory_symlink(rootD, top + "/SUB"); },
         {"deleted C:\\T\\A.DAT", "deleted C:\\T\\SUB", "deleted C:\\T\\Z.DAT", "removed C:\\T"}, TREE_ALL_GONE},
        {"a file becomes a link to a file outside", "C:\\T\\Z.DAT",
         [&] { fs::remove(top + "/Z.DAT"); fs::create_symlink(out + "/KEEP.TXT", top + "/Z.DAT"); },
         {"deleted C:\\T\\A.DAT", "deleted C:\\T\\SUB\\B.DAT", "removed C:\\T\\SUB", "deleted C:\\T\\Z.DAT",
          "removed C:\\T"},
         TREE_ALL_GONE},
        {"the tree is moved off the drive and a link to outside takes its name", "C:\\T\\A.DAT",
         [&] { fs::rename(top, moved); fs::create_directory_symlink(out, top); },
         {"deleted C:\\T\\A.DAT", "deleted C:\\T\\SUB\\B.DAT", "removed C:\\T\\SUB", "deleted C:\\T\\Z.DAT",
          "kept C:\\T"},
         TREE_PART_STAYED},
        {"the tree is renamed on its drive", "C:\\T\\A.DAT", [&] { fs::rename(top, td.Path('C', "T2")); },
         {"deleted C:\\T\\A.DAT", "deleted C:\\T\\SUB\\B.DAT", "removed C:\\T\\SUB", "deleted C:\\T\\Z.DAT",
          "removed C:\\T"},
         TREE_ALL_GONE},
    };
    for (const Case& c : cases) {
        Build(top, {{"A.DAT", 'f'}, {"SUB/B.DAT", 'f'}, {"Z.DAT", 'f'}});
        int changes = 0;
        TreeOutcome outcome = DeleteTree([&](const std::string& dosName, const std::string&) {
            if (dosName == c.at && changes++ == 0) c.change();
        });
        EXPECT_EQ(changes, 1) << c.what;
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(report, c.report) << c.what;
        EXPECT_TRUE(outside.Intact()) << c.what;
        EXPECT_EQ(Snapshot(rootD), driveD) << c.what;
        EXPECT_FALSE(fs::exists(td.Path('C', "T2"))) << c.what;
        std::error_code ec;
        fs::remove(top, ec);
        fs::remove_all(top, ec);
        fs::remove_all(moved, ec);
    }
}

TEST_F(TreeDeleteTest, MountsInsideTheTreeAreNeitherEnteredNorDeleted) {
    std::string top = Top(), source = td.Root() + "/source";
    Build(top, {{"A.DAT", 'f'}, {"FILE.DAT", 'f'}, {"MNT", 'd'}, {"SUB/MNT2", 'd'}, {"SUB/S.DAT", 'f'}, {"TMP", 'd'}});
    Build(source, {{"X.DAT", 'f'}, {"DIR/Y.DAT", 'f'}});
    std::string sourceBefore = Snapshot(source);
    TestMount bind(source, top + "/MNT");
    if (!bind.Mounted()) GTEST_SKIP() << bind.Why();
    TestMount deeper(source + "/DIR", top + "/SUB/MNT2");
    TestMount file(outside.dir + "/KEEP.TXT", top + "/FILE.DAT");
    TestMount tmpfs("", top + "/TMP", true);
    ASSERT_TRUE(deeper.Mounted() && file.Mounted() && tmpfs.Mounted()) << deeper.Why() << file.Why() << tmpfs.Why();
    std::ofstream(top + "/TMP/Z.DAT") << "on tmpfs";

    EXPECT_EQ(DeleteTree(), TREE_PART_STAYED);
    EXPECT_EQ(report, (Lines{"deleted C:\\T\\A.DAT", "mount C:\\T\\FILE.DAT", "mount C:\\T\\MNT",
                             "mount C:\\T\\SUB\\MNT2", "deleted C:\\T\\SUB\\S.DAT", "kept C:\\T\\SUB",
                             "mount C:\\T\\TMP", "kept C:\\T"}));
    EXPECT_EQ(Snapshot(source), sourceBefore);
    EXPECT_TRUE(fs::exists(top + "/TMP/Z.DAT"));
    EXPECT_TRUE(outside.Intact());
}

TEST_F(TreeDeleteTest, TheChecksLookAtTheDirectoryThatIsOpen) {
    std::string root = td.Root(), c = td.Host('C');
    Build(c, {{"APP/BATCH", 'l', c + "/STORE/BATCH"}, {"APP/DD", 'd'}, {"APP/F.DAT", 'f'}, {"APPLE", 'd'},
              {"STORE/BATCH", 'd'}, {"STORE/TOAPP", 'l', c + "/APP"}});
    DeletionTree tree;
    ASSERT_TRUE(tree.Open("c:\\app\\"));
    struct Check {
        const char* what;
        std::function<bool(const std::string&)> check;
        std::string hostPath;
        bool expected;
    };
    auto is = [&](const std::string& p) { return tree.Is(p); };
    auto liesIn = [&](const std::string& p) { return tree.LiesIn(p); };
    auto holds = [&](const std::string& p) { return tree.Holds(p); };
    std::vector<Check> before = {
        {"is itself", is, c + "/APP", true},
        {"is not its drive", is, c, false},
        {"lies in its drive", liesIn, c, true},
        {"lies in itself", liesIn, c + "/APP", true},
        {"not in a sibling", liesIn, c + "/APPLE", false},
        {"not in another drive", liesIn, td.Host('D'), false},
        {"holds a directory in it", holds, c + "/APP/DD", true},
        {"holds a path through a link in it", holds, c + "/APP/BATCH", true},
        {"holds a path through a part that is missing", holds, c + "/APP/MISSING/X", true},
        {"holds what a link elsewhere leads into it", holds, c + "/STORE/TOAPP/DD", true},
        {"not what its link leads to", holds, c + "/STORE/BATCH", false},
        {"not a sibling with a longer name", holds, c + "/APPLE", false},
        {"not its drive", holds, c, false},
        {"not the host's root", holds, "/", false},
    };
    for (const Check& k : before) EXPECT_EQ(k.check(k.hostPath), k.expected) << k.what;

    // The open tree is the directory, whatever its name is now.
    fs::rename(c + "/APP", c + "/APP2");
    fs::create_directory_symlink(outside.dir, c + "/APP");
    std::vector<Check> after = {
        {"is not what took its name", is, c + "/APP", false},
        {"is itself under its new name", is, c + "/APP2", true},
        {"still lies in its drive", liesIn, c, true},
        {"not in what took its name", liesIn, outside.dir, false},
        {"holds what is in it", holds, c + "/APP2/DD", true},
        {"not what the new link leads to", holds, c + "/APP/inner", false},
    };
    for (const Check& k : after) EXPECT_EQ(k.check(k.hostPath), k.expected) << k.what;
    EXPECT_TRUE(outside.Intact());
}

// A chain of directories: a handle per level, never a path from the top.
void MakeChain(const std::string& top, const std::string& name, int levels) {
    fs::create_directories(top);
    int fd = open(top.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < levels && fd >= 0; i++) {
        mkdirat(fd, name.c_str(), 0755);
        int sub = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = sub;
    }
    if (fd >= 0) {
        close(openat(fd, "BOTTOM.DAT", O_CREAT | O_WRONLY, 0644));
        close(fd);
    }
}

TEST_F(TreeDeleteTest, DeepTreesGoBeyondTheHostsPathLengthAndTooDeepOnesStayWhole) {
    // 300 names of 24 characters: some 7500 characters from the top down.
    MakeChain(Top(), "a directory name of 24ch", 300);
    EXPECT_EQ(DeleteTree(), TREE_ALL_GONE);
    EXPECT_EQ(report.size(), 302u) << "the file, 300 directories and the top";
    EXPECT_EQ(report.back(), "removed C:\\T");
    EXPECT_FALSE(fs::exists(Top()));

    // Deeper than the walk goes: what it cannot reach stays, and so does
    // every directory above it.
    MakeChain(Top(), "D", 1000);
    EXPECT_EQ(DeleteTree(), TREE_PART_STAYED);
    for (const std::string& line : report) EXPECT_EQ(line.rfind("kept ", 0), 0u) << line.substr(0, 80);
    EXPECT_EQ(report.back(), "kept C:\\T");
    std::string bottom = Top();
    for (int i = 0; i < 1000; i++) bottom += "/D";
    EXPECT_TRUE(fs::exists(bottom));
    EXPECT_TRUE(outside.Intact());
}

TEST_F(TreeDeleteTest, AFileThatCannotBeDeletedEndsTheWalkThere) {
    Build(Top(), {{"A.DAT", 'f'}, {"B.DAT", 'f'}, {"C.DAT", 'f'}});
    if (!MakeUndeletable(Top() + "/B.DAT", true)) GTEST_SKIP() << "no immutable flag on this file system";
    TreeOutcome outcome = DeleteTree();
    MakeUndeletable(Top() + "/B.DAT", false);
    EXPECT_EQ(outcome, TREE_STOPPED);
    EXPECT_EQ(report, (Lines{"deleted C:\\T\\A.DAT", "stuck C:\\T\\B.DAT"}));
    EXPECT_TRUE(fs::exists(Top() + "/B.DAT"));
    EXPECT_TRUE(fs::exists(Top() + "/C.DAT")) << "nothing after it is touched";
}

TEST_F(TreeDeleteTest, ANameThatIsNoDirectoryOpensNothing) {
    td.Write('C', "FILE.DAT", "x");
    DeletionTree tree;
    for (const char* dos : {"C:\\MISSING\\", "C:\\FILE.DAT\\", "C:\\T", "Q:\\T\\", ""}) {
        EXPECT_FALSE(tree.Open(dos)) << dos;
        EXPECT_FALSE(tree.Present()) << dos;
        EXPECT_EQ(tree.Delete([&](TreeStep, const std::string& n) { ADD_FAILURE() << n; }), TREE_ALL_GONE);
    }
    EXPECT_TRUE(fs::exists(td.Path('C', "FILE.DAT")));
}

}  // namespace
