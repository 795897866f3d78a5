// Lookups after the host changed a directory behind the layer's back: what
// was read of a directory before must never hide a name created, renamed or
// removed since.  Each step first lets the directory's times settle, so that
// what the first lookup read may be kept, then looks again after the change.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/drives.h"
#include "platform/files.h"
#include "tests/support/dosline.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

class HostChangesTest : public ::testing::Test {
protected:
    TempDrives td{"C"};

    // Until the directory last changed a good while ago (five seconds at
    // most, for a file system that keeps whole seconds).
    void WaitUntilSettled(const std::string& rel) {
        for (int i = 0; i < 60; ++i) {
            struct stat st;
            timespec now;
            clock_gettime(CLOCK_REALTIME, &now);
            ASSERT_EQ(stat(td.Path('C', rel).c_str(), &st), 0);
            double age = double(now.tv_sec - st.st_ctim.tv_sec) + (now.tv_nsec - st.st_ctim.tv_nsec) / 1e9;
            if (age > (st.st_ctim.tv_nsec == 0 ? 3.5 : 0.3)) return;
            usleep(100000);
        }
    }
    // The first line of a DOS file, or "<none>" when it cannot be opened.
    std::string FirstLine(const std::string& dosPath) {
        EXPECT_EQ(FileCanOpen(dosPath.c_str()) == 1, FOpenLine(dosPath) != "<none>") << dosPath;
        return FOpenLine(dosPath);
    }
    std::string Cur() {
        char buf[DOS_PATH_MAX];
        EXPECT_EQ(GetCurDir(0, buf, sizeof buf), 0);
        return buf;
    }
};

TEST_F(HostChangesTest, NamesCreatedRenamedOrRemovedByTheHostAreSeen) {
    td.Write('C', "W/Long File Name.txt", "name");
    struct Step {
        const char* what;
        std::function<void(const TempDrives&)> change;
        const char* dosPath;
        const char* before;
        const char* after;
    } steps[] = {
        {"created in lower case", [](const TempDrives& d) { d.Write('C', "W/new.txt", "new"); },
         "C:\\W\\NEW.TXT", "<none>", "new"},
        {"renamed", [](const TempDrives& d) { fs::rename(d.Path('C', "W/new.txt"), d.Path('C', "W/other.txt")); },
         "C:\\W\\OTHER.TXT", "<none>", "new"},
        {"removed", [](const TempDrives& d) { fs::remove(d.Path('C', "W/other.txt")); },
         "C:\\W\\OTHER.TXT", "new", "<none>"},
        // "Long File 4602.txt" makes the same alias as "Long File Name.txt":
        // the one that came later takes the next number, and the first one
        // once the other has gone.
        {"a name alike made", [](const TempDrives& d) { d.Write('C', "W/Long File 4602.txt", "another"); },
         "C:\\W\\LO3E26~2.TXT", "<none>", "another"},
        {"the first of the two removed", [](const TempDrives& d) { fs::remove(d.Path('C', "W/Long File Name.txt")); },
         "C:\\W\\LO3E26~1.TXT", "name", "another"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        WaitUntilSettled("W");
        EXPECT_EQ(FirstLine(s.dosPath), s.before);
        s.change(td);
        EXPECT_EQ(FirstLine(s.dosPath), s.after);
    }
}

// "Long Dir 86313", "Long Dir B" and "Long Dir 95858" all make the alias
// LO9C6A~N, numbered in the order they were made.
TEST_F(HostChangesTest, CurrentDirectoryNameFollowsAliasesTheHostShifted) {
    td.MakeDir('C', "W/Long Dir 86313");
    WaitUntilSettled("W");
    td.MakeDir('C', "W/Long Dir B");
    ASSERT_EQ(ChDir("C:\\W\\LO9C6A~2"), 0);
    td.Write('C', "W/Long Dir B/x.txt", "in b");
    EXPECT_EQ(FirstLine("X.TXT"), "in b");        // relative to the current directory
    WaitUntilSettled("W");
    EXPECT_EQ(Cur(), "C:\\W\\LO9C6A~2");
    td.MakeDir('C', "W/Long Dir 95858");           // one made later leaves it alone
    EXPECT_EQ(Cur(), "C:\\W\\LO9C6A~2");
    WaitUntilSettled("W");
    EXPECT_EQ(Cur(), "C:\\W\\LO9C6A~2");
    fs::remove(td.Path('C', "W/Long Dir 86313"));   // the one before it goes
    EXPECT_EQ(Cur(), "C:\\W\\LO9C6A~1");
    EXPECT_EQ(FirstLine("X.TXT"), "in b");
}

}  // namespace
