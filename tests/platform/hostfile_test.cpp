// Replacing a host file whole by its host path: a link at the path is
// replaced, never written through; a failure keeps the old file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/hostfile.h"
#include "tests/support/smalldisk.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

class HostFileTest : public ::testing::Test {
protected:
    TempDrives td{"C"};

    std::vector<std::string> Names(const std::string& dir) {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    static bool Writes(FILE* fp, const std::string& text) { return fputs(text.c_str(), fp) >= 0; }
};

TEST_F(HostFileTest, ALinkIsReplacedAndWhatItPointsToStays) {
    td.Write('C', "sentinel", "keep me\n");
    fs::create_directories(td.Root() + "/data");
    std::string path = td.Root() + "/data/history";
    fs::create_symlink(td.Path('C', "sentinel"), path);
    ASSERT_TRUE(ReplaceHostFile(path, 0600, [](FILE* fp) { return Writes(fp, "new\n"); }));
    EXPECT_EQ(td.Read('C', "sentinel"), "keep me\n");
    EXPECT_FALSE(fs::is_symlink(path));
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Names(td.Root() + "/data"), std::vector<std::string>{"history"});
    // And a plain file is replaced in place, with no temporary left.
    ASSERT_TRUE(ReplaceHostFile(path, 0600, [](FILE* fp) { return Writes(fp, "newer\n"); }));
    EXPECT_EQ(td.Read('C', "../data/history"), "newer\n");
    EXPECT_EQ(Names(td.Root() + "/data"), std::vector<std::string>{"history"});
}

TEST_F(HostFileTest, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    td.Write('C', "history", "old\n");
    std::string path = td.Path('C', "history");
    EXPECT_FALSE(ReplaceHostFile(path, 0600, [](FILE* fp) { return Writes(fp, "half") && false; }));
    EXPECT_EQ(td.Read('C', "history"), "old\n");
    EXPECT_EQ(Names(td.Host('C')), std::vector<std::string>{"history"});
    EXPECT_FALSE(ReplaceHostFile(td.Path('C', "missing/history"), 0600, [](FILE*) { return true; }));

    SmallDisk disk(td.Host('C'), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    td.Write('C', "history", "old\n");
    disk.Fill();
    std::string big(256 * 1024, 'x');
    EXPECT_FALSE(ReplaceHostFile(path, 0600, [&](FILE* fp) { return Writes(fp, big); }));
    EXPECT_EQ(td.Read('C', "history"), "old\n");
    std::vector<std::string> left = Names(td.Host('C'));
    EXPECT_EQ(std::count_if(left.begin(), left.end(), [](const std::string& n) { return n.rfind(".harbourne-", 0) == 0; }),
              0);
}

}  // namespace
