// What the programs say when asked for help, and when started from a host
// shell the way a new user tries them.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

class UsageTest : public ::testing::Test {
protected:
    TempDrives drives{"C"};
    std::vector<std::string> env{"HARBOURNE_DRIVES=" + drives.DriveTable()};
};

}  // namespace

TEST_F(UsageTest, HelpSaysWhatItIsHowDrivesMapAndWhereFilesAre) {
    for (const char* arg : {"--help", "-h", "/?"}) {
        SCOPED_TRACE(arg);
        PtyTerm t({BuiltProgram("harbourne"), arg}, env, drives.Host('C'));
        EXPECT_EQ(t.Wait(), 0);
        std::string out = t.RawOutput();
        for (const char* part : {"Usage: harbourne", "DOS command\r\ninterpreter", "HARBOURNE_DRIVES",
                                 "${XDG_DATA_HOME:-~/.local/share}/harbourne/C", "Type MENU /R the first time",
                                 "F3 brings back the last", "/harbourne/history", "See harbourne(1), dospilot(1) and savedir(1)."})
            EXPECT_NE(out.find(part), std::string::npos) << part << "\n" << out;
        // Where this copy finds the menu's programs.
        EXPECT_NE(out.find(fs::canonical(BuiltProgram("dospilot")).string() + "\r\n      DOSPILOT"),
                  std::string::npos) << out;
    }
    // Asking for help sets nothing up.
    EXPECT_TRUE(fs::is_empty(drives.Host('C')));
}

TEST_F(UsageTest, VersionIsOneLine) {
    PtyTerm t({BuiltProgram("harbourne"), "--version"}, env, drives.Host('C'));
    EXPECT_EQ(t.Wait(), 0);
    std::string out = t.RawOutput();
    EXPECT_EQ(out.rfind("harbourne ", 0), 0u) << out;
    EXPECT_EQ(out.find_first_not_of("0123456789.", 10), out.size() - 2) << out;
    EXPECT_EQ(out.substr(out.size() - 2), "\r\n") << out;
    EXPECT_TRUE(fs::is_empty(drives.Host('C')));
}

TEST_F(UsageTest, TheMenuStartedFromAHostShellSaysHowToStartTheSystem) {
    const std::string line =
        "dospilot is part of Harbourne and runs inside it: start the system with harbourne, then type MENU\r\n";
    std::string menuDir = fs::path(BuiltProgram("dospilot")).parent_path().string();
    struct Case {
        const char* how;
        std::vector<std::string> argv;
    } const cases[] = {
        {"by its host path", {BuiltProgram("dospilot")}},
        {"by a bare name on the PATH", {"/bin/sh", "-c", "PATH='" + menuDir + "' exec dospilot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        PtyTerm t(c.argv, env, drives.Host('C'));
        EXPECT_EQ(t.Wait(), 1);
        EXPECT_EQ(t.RawOutput(), line);
    }
}

TEST_F(UsageTest, ABareNameReachedThroughALinkOnADriveRunsTheMenuThere) {
    fs::create_directories(drives.Path('C', "MENU"));
    fs::create_symlink(BuiltProgram("dospilot"), drives.Path('C', "MENU/DOSPILOT"));
    // Its configuration beside the link names the batch directory that
    // holds the one entry.
    drives.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
    drives.Write('C', "BATCH/HELLO.BAT", "@ECHO OFF\r\nCALL RUNPROG Hello_There C: \\ HELLO\r\n");
    PtyTerm t({"/bin/sh", "-c", "PATH='" + drives.Path('C', "MENU") + "' exec DOSPILOT /R"}, env, drives.Host('C'));
    ASSERT_TRUE(t.WaitFor("Hello There", 20)) << t.Screen();
    EXPECT_TRUE(drives.Exists('C', "MENU/MENULIST.DAT"));
    t.Type("\033");
    EXPECT_EQ(t.Wait(), 1);
}
