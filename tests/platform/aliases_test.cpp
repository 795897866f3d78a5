// The alias of a host name that is no 8.3 name comes from that name alone:
// a batch file or a menu list that names a directory by its alias keeps
// naming that directory whatever is made or removed beside it.  Only two
// names that make the same alias share a stem, and then the one made later
// takes the next number.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/dosline.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

class AliasesTest : public ::testing::Test {
protected:
    TempDrives td{"C"};

    std::vector<std::string> Find(const char* pattern) {
        std::vector<std::string> names;
        FindData fd;
        for (int rc = FindFirst(pattern, &fd, FA_DIREC); rc == 0; rc = FindNext(&fd)) names.push_back(fd.name);
        return names;
    }
    // A program directory whose WHO.TXT says which one it is.
    void MakeProgram(const std::string& host, const std::string& who) {
        td.MakeDir('C', "GAMES/" + host);
        td.Write('C', "GAMES/" + host + "/WHO.TXT", who + "\n");
    }
    // Waits until an entry made now is born after `rel`: two entries made in
    // one tick of the file system's clock have no order by birth.  False
    // when the file system keeps no birth times.
    bool WaitForLaterBirth(const std::string& rel) {
        struct statx first, probe;
        if (statx(AT_FDCWD, td.Path('C', rel).c_str(), 0, STATX_BTIME, &first) != 0 ||
            !(first.stx_mask & STATX_BTIME))
            return false;
        std::string probePath = td.Root() + "/probe";
        for (int i = 0; i < 1000; ++i) {
            td.Write('C', "../probe", "");
            bool later = statx(AT_FDCWD, probePath.c_str(), 0, STATX_BTIME, &probe) == 0 &&
                         (probe.stx_btime.tv_sec > first.stx_btime.tv_sec ||
                          (probe.stx_btime.tv_sec == first.stx_btime.tv_sec &&
                           probe.stx_btime.tv_nsec > first.stx_btime.tv_nsec));
            fs::remove(probePath);
            if (later) return true;
            usleep(1000);
        }
        return false;
    }
};

// "program-beta" is PR9928~1 by its name alone; the old rule numbered it
// over its neighbours, PROGRA~1 until two names sorting before it came.
TEST_F(AliasesTest, ALongNameKeepsItsAliasWhateverIsMadeOrRemovedBesideIt) {
    MakeProgram("program-beta", "beta");
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"alone", [] {}},
        {"two names alike sorting before it",
         [this] {
             td.MakeDir('C', "GAMES/program-alpha");
             td.MakeDir('C', "GAMES/program-aaa");
         }},
        {"its name in capitals", [this] { td.MakeDir('C', "GAMES/PROGRAM-BETA"); }},
        {"8.3 names of the same start, one of them its old alias",
         [this] {
             td.MakeDir('C', "GAMES/PROGRAM");
             td.MakeDir('C', "GAMES/PROGRA~1");
         }},
        {"a file of its name with an extension",
         [this] { td.Write('C', "GAMES/program-beta.txt", "file"); }},
        {"the names alike removed",
         [this] {
             fs::remove(td.Path('C', "GAMES/program-alpha"));
             fs::remove(td.Path('C', "GAMES/program-aaa"));
             fs::remove(td.Path('C', "GAMES/PROGRAM-BETA"));
         }},
        {"everything else removed",
         [this] {
             for (const char* n : {"PROGRAM", "PROGRA~1", "program-beta.txt"}) fs::remove(td.Path('C', std::string("GAMES/") + n));
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        std::vector<std::string> names = Find("C:\\GAMES\\*.*");
        EXPECT_EQ(std::count(names.begin(), names.end(), "PR9928~1"), 1);
        EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~1\\WHO.TXT"), "beta\n");
        std::string dos;
        ASSERT_TRUE(ResolveDosPath("C:\\GAMES\\program-beta", nullptr, &dos));
        EXPECT_EQ(dos, "C:\\GAMES\\PR9928~1");
    }
    // The others got aliases of their own names, and an 8.3 name is its own.
    MakeProgram("program-alpha", "alpha");
    MakeProgram("PROGRA~1", "real");
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PRC968~1\\WHO.TXT"), "alpha\n");
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PROGRA~1\\WHO.TXT"), "real\n");
    // The alias removes the entry it names, and only that one.
    ASSERT_EQ(RemoveFile("C:\\GAMES\\PR9928~1\\WHO.TXT"), 0);
    ASSERT_EQ(RmDir("C:\\GAMES\\PR9928~1"), 0);
    EXPECT_FALSE(td.Exists('C', "GAMES/program-beta"));
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PRC968~1\\WHO.TXT"), "alpha\n");
}

// "program-42621" makes the same alias as "program-beta".
TEST_F(AliasesTest, OfTwoNamesWithOneAliasTheOneMadeLaterTakesTheNextNumber) {
    MakeProgram("program-beta", "beta");
    if (!WaitForLaterBirth("GAMES/program-beta")) GTEST_SKIP() << "the file system keeps no birth times";
    MakeProgram("program-42621", "later");
    // Listed in host name order: "program-42621" sorts first.
    EXPECT_EQ(Find("C:\\GAMES\\PR9928~*"), (std::vector<std::string>{"PR9928~2", "PR9928~1"}));
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~1\\WHO.TXT"), "beta\n");
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~2\\WHO.TXT"), "later\n");

    // A third one alike, made last, goes after both.
    ASSERT_TRUE(WaitForLaterBirth("GAMES/program-42621"));
    MakeProgram("program-98679", "last");
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~1\\WHO.TXT"), "beta\n");
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~2\\WHO.TXT"), "later\n");
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~3\\WHO.TXT"), "last\n");

    // Once the first has gone, the next moves up.
    fs::remove_all(td.Path('C', "GAMES/program-beta"));
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~1\\WHO.TXT"), "later\n");
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~2\\WHO.TXT"), "last\n");
    EXPECT_EQ(FOpenLine("C:\\GAMES\\PR9928~3\\WHO.TXT"), "<none>");
}

// The host name behind a DOS path, for what is made from it: an alias's
// name, a name in another case, a directory named with its backslash;
// nothing for a path that names nothing, or a drive's root.
TEST_F(AliasesTest, TheHostNameBehindADosPath) {
    MakeProgram("Space Trader", "trader");
    MakeProgram("doom", "doom");
    char name[300];
    const std::string alias = Find("C:\\GAMES\\SP*").at(0);
    struct Case {
        std::string path;
        int result;
        std::string name;
    } cases[] = {
        {"C:\\GAMES\\" + alias, 0, "Space Trader"},
        {"c:\\games\\" + alias + "\\", 0, "Space Trader"},
        {"C:\\GAMES\\DOOM\\", 0, "doom"},
        {"C:\\GAMES\\DOOM\\WHO.TXT", 0, "WHO.TXT"},
        {"C:\\GAMES\\NONE", -1, ""},
        {"C:\\GAMES\\NONE\\", -1, ""},
        {"C:\\", -1, ""},
        {"", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        snprintf(name, sizeof name, "old");
        EXPECT_EQ(HostNameOf(c.path.c_str(), name, sizeof name), c.result);
        EXPECT_EQ(std::string(name), c.name);
    }
    // Cut to the buffer, and always ended.
    char small[6];
    EXPECT_EQ(HostNameOf(("C:\\GAMES\\" + alias).c_str(), small, sizeof small), 0);
    EXPECT_EQ(std::string(small), "Space");
    // A search gives the host name of each entry it finds, the same.
    FindData found;
    std::vector<std::string> hostNames;
    for (int more = FindFirst("C:\\GAMES\\*.*", &found, FA_DIREC) == 0; more; more = FindNext(&found) == 0) {
        ASSERT_EQ(FindHostName(&found, name, sizeof name), 0);
        hostNames.push_back(name);
    }
    EXPECT_EQ(hostNames, (std::vector<std::string>{".", "..", "Space Trader", "doom"}));
    EXPECT_EQ(FindHostName(&found, name, sizeof name), -1);   // the search is over
    EXPECT_STREQ(name, "");
}

}  // namespace
