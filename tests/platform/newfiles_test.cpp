// A group of new files in one directory, as DOSPILOT /I writes them: names
// taken refused, nothing named before the group ends, then every file
// whole under its name; a name another program makes meanwhile never
// replaced; a full disk; a program that ends with its group still open.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/smalldisk.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

class NewFilesTest : public ::testing::Test {
protected:
    TempDrives td{"C"};
    void SetUp() override { td.MakeDir('C', "BATCH"); }
    void TearDown() override { EndNewFiles(nullptr, nullptr, 0); }

    std::vector<std::string> HostNames() const {
        std::vector<std::string> names;
        for (auto& e : fs::directory_iterator(td.Path('C', "BATCH"))) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    // 0, or the errno of the failure.
    static int Write(const std::string& dosPath, const std::string& text) {
        errno = 0;
        DosFile* f = FOpenNew(dosPath.c_str());
        if (!f) return errno;
        FPuts(text.c_str(), f);
        return FClose(f) == 0 ? 0 : errno;
    }
};

TEST_F(NewFilesTest, NamesTakenAreRefusedAndTheFilesAreNamedWholeOnlyAtTheEnd) {
    td.Write('C', "BATCH/doom.bat", "the user's own");
    td.Write('C', "BATCH/Long Name.bat", "a long name");
    FindData found;
    ASSERT_EQ(FindFirst("C:\\BATCH\\LO*.BAT", &found, 0), 0);
    const std::string alias = found.name;

    EXPECT_EQ(Write("C:\\BATCH\\A.BAT", "no group"), EINVAL);
    ASSERT_EQ(BeginNewFiles("C:\\BATCH\\"), 0);
    struct {
        std::string path;
        int error;
    } refused[] = {
        {"C:\\BATCH\\DOOM.BAT", EEXIST},          // there in another case
        {"c:\\batch\\" + alias, EEXIST},          // the alias of a long name
        {"C:\\OTHER.BAT", EINVAL},                // outside the group's directory
        {"C:\\NONE\\A.BAT", EINVAL},
    };
    for (const auto& r : refused) EXPECT_EQ(Write(r.path, "x"), r.error) << r.path;

    EXPECT_EQ(Write("C:\\BATCH\\A.BAT", "one\nline\n"), 0);
    EXPECT_EQ(Write("c:\\batch\\a.bat", "again"), EEXIST);   // the group's own name
    EXPECT_EQ(Write("C:\\BATCH\\B.BAT", "two"), 0);
    // Written, but no name yet: only hidden temporaries beside the old files.
    std::vector<std::string> before = HostNames();
    EXPECT_EQ(before.size(), 4u);
    EXPECT_EQ(std::count_if(before.begin(), before.end(), [](const std::string& n) { return n[0] == '.'; }), 2);
    EXPECT_FALSE(td.Exists('C', "BATCH/A.BAT"));

    int named = -1;
    char failed[80] = "old";
    EXPECT_EQ(EndNewFiles(&named, failed, sizeof failed), 0);
    EXPECT_EQ(named, 2);
    EXPECT_STREQ(failed, "");
    EXPECT_EQ(HostNames(), (std::vector<std::string>{"A.BAT", "B.BAT", "Long Name.bat", "doom.bat"}));
    EXPECT_EQ(td.Read('C', "BATCH/A.BAT"), "one\r\nline\r\n");
    EXPECT_EQ(td.Read('C', "BATCH/B.BAT"), "two");
    EXPECT_EQ(td.Read('C', "BATCH/doom.bat"), "the user's own");
    // The group is over.
    EXPECT_EQ(Write("C:\\BATCH\\C.BAT", "x"), EINVAL);
}

// Another program makes one of the names between the write and the end:
// its file stays, the group stops there and throws the rest away.
TEST_F(NewFilesTest, ANameMadeMeanwhileIsNeverReplacedAndTheGroupStopsThere) {
    ASSERT_EQ(BeginNewFiles("C:\\BATCH"), 0);
    for (const char* name : {"A", "B", "C"}) ASSERT_EQ(Write(std::string("C:\\BATCH\\") + name + ".BAT", name), 0);
    td.Write('C', "BATCH/B.BAT", "another program's");
    int named = -1;
    char failed[80] = "";
    EXPECT_EQ(EndNewFiles(&named, failed, sizeof failed), EEXIST);
    EXPECT_EQ(named, 1);
    EXPECT_STREQ(failed, "C:\\BATCH\\B.BAT");
    EXPECT_EQ(HostNames(), (std::vector<std::string>{"A.BAT", "B.BAT"}));
    EXPECT_EQ(td.Read('C', "BATCH/A.BAT"), "A");
    EXPECT_EQ(td.Read('C', "BATCH/B.BAT"), "another program's");
}

// A file the disk has no room for fails at its close and leaves nothing;
// the ones before it get their names, whole.
TEST_F(NewFilesTest, OnAFullDiskTheFilesBeforeTheFailureAreNamedWhole) {
    SmallDisk disk(td.Path('C', "BATCH"), 64);
    if (!disk.Mounted()) GTEST_SKIP() << disk.Why();
    ASSERT_EQ(BeginNewFiles("C:\\BATCH\\"), 0);
    const std::string text(3000, 'x');
    int written = 0, error = 0;
    while (written < 100 && (error = Write("C:\\BATCH\\F" + std::to_string(written) + ".BAT", text)) == 0) written++;
    ASSERT_EQ(error, ENOSPC);
    ASSERT_GT(written, 0);
    int named = -1;
    EXPECT_EQ(EndNewFiles(&named, nullptr, 0), 0);
    EXPECT_EQ(named, written);
    std::vector<std::string> names = HostNames();
    EXPECT_EQ((int)names.size(), written);
    for (int i = 0; i < written; i++) EXPECT_EQ(td.Read('C', "BATCH/F" + std::to_string(i) + ".BAT"), text) << i;
}

TEST_F(NewFilesTest, AProgramEndingWithItsGroupOpenLeavesNothing) {
    pid_t pid = fork();
    if (pid == 0) {
        bool ok = BeginNewFiles("C:\\BATCH\\") == 0 && Write("C:\\BATCH\\A.BAT", "a") == 0;
        exit(ok ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(HostNames().empty());
}

}  // namespace
