// A HARBOURNE_DRIVES with mistakes in it, as a user starting the
// interpreter sees it: one line for each wrong entry, and no directory made
// anywhere it points to.
#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

class DriveTableTest : public ::testing::Test {
protected:
    TempDrives drives{"CD"};
    std::string start = drives.Root() + "/start";   // where the user starts it from
    std::string missing = drives.Root() + "/cdrom";

    void SetUp() override { fs::create_directories(start); }
    // The whole tree under the temporary root, to show that nothing was made.
    std::set<std::string> Tree() const {
        std::set<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(drives.Root()))
            all.insert(e.path().string().substr(drives.Root().size()));
        return all;
    }
};

}  // namespace

TEST_F(DriveTableTest, EachWrongEntryIsNamedOnceAndTheRightOnesWork) {
    std::string table = "C=" + drives.Host('C') + ";D=dos/d;c=" + drives.Host('D') + ";E=" + missing +
                        ";F:" + drives.Host('D') + ";;";
    drives.Write('C', "AUTOEXEC.BAT", "@echo off\r\n");   // no first start here
    std::set<std::string> before = Tree();
    PtyTerm t({BuiltProgram("harbourne")}, {"HARBOURNE_DRIVES=" + table}, start);
    ASSERT_TRUE(t.WaitFor("C:\\>")) << t.Screen();
    const std::string lines[] = {
        "HARBOURNE_DRIVES: \"D=dos/d\" names a relative directory; give a full one (D=/home/you/dos); "
        "drive D: left out",
        "HARBOURNE_DRIVES: \"c=" + drives.Host('D') + "\" maps drive C: a second time; the first entry stays",
        "HARBOURNE_DRIVES: \"E=" + missing + "\" names no directory; drive E: has no disk",
        "HARBOURNE_DRIVES: \"F:" + drives.Host('D') + "\" is no drive entry (LETTER=/host/directory); left out",
    };
    std::string raw = t.RawOutput();
    for (const std::string& line : lines) EXPECT_EQ(Count(raw, line + "\r\n"), 1u) << line << "\n" << raw;
    EXPECT_EQ(Count(raw, "HARBOURNE_DRIVES"), 4u) << "the empty entries are no mistake\n" << raw;

    // C: is the first entry's; D: and F: are not mapped, E: has no disk.
    drives.Write('C', "HERE.TXT", "on C\r\n");
    t.Type("type c:\\here.txt\r");
    EXPECT_TRUE(t.WaitFor("on C")) << t.Screen();
    t.Type("d:\r");
    EXPECT_TRUE(t.WaitFor("Invalid drive")) << t.Screen();
    t.Type("md e:\\games\r");
    t.Type("exit 0\r");
    EXPECT_EQ(t.Wait(), 0);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(fs::exists(start + "/dos"));
    before.insert("/C/HERE.TXT");
    EXPECT_EQ(Tree(), before);
}

TEST_F(DriveTableTest, AMissingDriveCIsNotSetUp) {
    PtyTerm t({BuiltProgram("harbourne")}, {"HARBOURNE_DRIVES=C=" + missing}, start);
    ASSERT_TRUE(t.WaitFor("C:\\>")) << t.Screen();
    t.Pump(0.3);
    EXPECT_NE(t.RawOutput().find("HARBOURNE_DRIVES: \"C=" + missing + "\" names no directory; drive C: has no disk\r\n"),
              std::string::npos) << t.RawOutput();
    EXPECT_EQ(t.Screen().find("first start"), std::string::npos) << t.Screen();
    t.Type("exit\r");
    EXPECT_EQ(t.Wait(), 0);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_empty(start));
}
