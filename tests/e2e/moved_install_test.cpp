// A drive C: set up by an installation that has since moved or gone: the
// links in C:\MENU are renewed at start, and a MENU that still cannot start
// the menu program ends at once.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/command.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"
#include "tests/support/texts.h"

namespace fs = std::filesystem;

namespace {

class MovedInstallTest : public ::testing::Test {
protected:
    TempDrives drives{"C"};
    std::vector<std::string> env{"HARBOURNE_DRIVES=" + drives.DriveTable()};

    // Drive C: as a first start leaves it.
    void SetUp() override {
        std::string out;
        ASSERT_EQ(RunCommand("HARBOURNE_DRIVES=" + ShellQuote(drives.DriveTable()) + " " +
                             ShellQuote(BuiltProgram("harbourne")) + " </dev/null", &out), 0) << out;
        ASSERT_TRUE(fs::is_symlink(drives.Path('C', "MENU/DOSPILOT"))) << out;
    }
    void Relink(const std::string& name, const std::string& target) {
        fs::remove(drives.Path('C', "MENU/" + name));
        fs::create_symlink(target, drives.Path('C', "MENU/" + name));
    }
    std::string Target(const std::string& name) { return fs::read_symlink(drives.Path('C', "MENU/" + name)).string(); }
    // The prompt line is back, the cursor after it.
    static bool AtPrompt(PtyTerm& t) {
        return t.WaitUntil([&] { return t.Row(t.CursorRow()).rfind("C:\\>", 0) == 0 && t.CursorCol() == 5; });
    }
};

}  // namespace

TEST_F(MovedInstallTest, ADanglingLinkIsRenewedAndMenuStarts) {
    Relink("DOSPILOT", "/nonexistent/old-prefix/libexec/harbourne/dospilot");
    PtyTerm t({BuiltProgram("harbourne")}, env, drives.Host('C'));
    ASSERT_TRUE(AtPrompt(t)) << t.Screen();
    EXPECT_EQ(fs::canonical(drives.Path('C', "MENU/DOSPILOT")), fs::canonical(BuiltProgram("dospilot")));
    t.Type("menu /r\r");
    ASSERT_TRUE(t.WaitFor("REFRESH MENU ITEM LIST", 20)) << t.Screen();
    t.Type("\033");
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    t.Type("exit 0\r");
    EXPECT_EQ(t.Wait(), 0);
}

TEST_F(MovedInstallTest, LinksToAnotherInstallationAreRenewedAndTheUsersOwnStay) {
    // Another installation's savedir, still there.
    std::string other = drives.Root() + "/other/libexec/harbourne";
    fs::create_directories(other);
    fs::copy_file(BuiltProgram("savedir"), other + "/savedir");
    std::string own = drives.Root() + "/mine/dospilot-wrapper";
    fs::create_directories(drives.Root() + "/mine");
    fs::copy_file(BuiltProgram("savedir"), own);
    struct Case {
        const char* how;
        std::string target;  // what C:\MENU\SAVEDIR points to before the start
        bool renewed;
    } const cases[] = {
        {"another installation", other + "/savedir", true},
        {"a dangling link", "/nonexistent/libexec/harbourne/savedir", true},
        {"a relative link to this one", fs::relative(BuiltProgram("savedir"), drives.Path('C', "MENU")).string(), false},
        {"the user's link to a program of another name", own, false},
        {"the user's dangling link of another name", "/nonexistent/mysavedir", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Relink("SAVEDIR", c.target);
        std::string out;
        EXPECT_EQ(RunCommand("HARBOURNE_DRIVES=" + ShellQuote(drives.DriveTable()) + " " +
                             ShellQuote(BuiltProgram("harbourne")) + " rem", &out), 0) << out;
        EXPECT_EQ(Target("SAVEDIR"), c.renewed ? fs::canonical(BuiltProgram("savedir")).string() : c.target);
        EXPECT_EQ(out, "");
    }
    // A program put there as a file is the user's too.
    fs::remove(drives.Path('C', "MENU/SAVEDIR"));
    drives.Write('C', "MENU/SAVEDIR", "#!/bin/sh\n");
    EXPECT_EQ(RunCommand("HARBOURNE_DRIVES=" + ShellQuote(drives.DriveTable()) + " " +
                         ShellQuote(BuiltProgram("harbourne")) + " rem"), 0);
    EXPECT_EQ(drives.Read('C', "MENU/SAVEDIR"), "#!/bin/sh\n");
    EXPECT_EQ(fs::canonical(drives.Path('C', "MENU/DOSPILOT")), fs::canonical(BuiltProgram("dospilot")));
    for (const auto& e : fs::directory_iterator(drives.Path('C', "MENU")))
        EXPECT_EQ(e.path().filename().string().find(".harbourne-"), std::string::npos) << e.path();
}

TEST_F(MovedInstallTest, AMenuThatCannotStartTheMenuProgramEndsAfterOneMessage) {
    // Nothing to renew: the menu program is not there at all.  The last
    // choice is still in LASTCHCE.BAT and must not run again.
    fs::remove(drives.Path('C', "MENU/DOSPILOT"));
    drives.Write('C', "BATCH/LASTCHCE.BAT", "@echo off\r\nset SMD=0\r\nset SM=\r\nset CC=4\r\nset FC=0\r\ncall LAST.BAT\r\n");
    drives.Write('C', "BATCH/LAST.BAT", "echo the last choice ran\r\n");
    PtyTerm t({BuiltProgram("harbourne")}, env, drives.Host('C'));
    ASSERT_TRUE(AtPrompt(t)) << t.Screen();
    t.Type("menu\r");
    ASSERT_TRUE(t.WaitFor("The menu program DOSPILOT could not be started.", 20)) << t.Screen();
    ASSERT_TRUE(AtPrompt(t)) << t.Screen();
    t.Pump(0.5);
    std::string said = t.RawOutput();
    EXPECT_EQ(Count(said, "The menu program DOSPILOT could not be started."), 1u) << t.Screen();
    EXPECT_EQ(Count(said, "Bad command or file name"), 1u) << t.Screen();
    EXPECT_EQ(said.find("the last choice ran"), std::string::npos) << t.Screen();
    t.Type("exit 0\r");
    EXPECT_EQ(t.Wait(), 0);
}
