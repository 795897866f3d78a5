// DOS programs from the menu, run in DOSBox without a window, as a user
// starts them: through the interpreter, the menu and its batch files.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/dosprograms.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

class DosMenuTest : public ::testing::Test {
protected:
    TempDrives drives{"CD"};

    void SetUp() override {
        std::string cmd = std::string("BUILD_DIR='") + HARBOURNE_BIN_DIR + "' '" + HARBOURNE_SOURCE_DIR +
                          "/scripts/demo' --make-drives '" + drives.Root() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
        fs::create_directories(drives.Root() + "/config/harbourne");
        std::ofstream(drives.Root() + "/config/harbourne/dosbox.conf") << QuickDosboxConfig();
    }
    // Moves the highlight down to the entry that holds `text`; its row.
    static int MoveTo(PtyTerm& t, const std::string& text) {
        for (int i = 0; i < 30 && Trim(t.Row(MenuHighlightRow(t))).find(text) == std::string::npos; ++i) {
            int before = MenuHighlightRow(t);
            t.Type("\033[B");
            t.WaitUntil([&] { return MenuHighlightRow(t) != before; });
        }
        return Trim(t.Row(MenuHighlightRow(t))).find(text) == std::string::npos ? 0 : MenuHighlightRow(t);
    }
    // The menu is back with the highlight on `row`.
    static void ExpectMenuAt(PtyTerm& t, int row) {
        ASSERT_TRUE(t.WaitForRow(2, "Main Menu:", 20)) << t.Screen();
        t.WaitUntil([&] { return MenuHighlightRow(t) != 0; });
        EXPECT_EQ(MenuHighlightRow(t), row) << t.Screen();
    }
    std::vector<std::string> Env() const {
        return {"HARBOURNE_DRIVES=" + drives.DriveTable(), "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy",
                "HOME=" + drives.Root(), "XDG_CONFIG_HOME=" + drives.Root() + "/config", "HARBOURNE_DOSBOX="};
    }
};

}  // namespace

TEST_F(DosMenuTest, ChosenFromTheMenuItRunsAndTheMenuComesBackAtTheSameItem) {
    if (DosboxPath().empty()) GTEST_SKIP() << "dosbox is not installed";
    drives.Write('C', "DOSPROG/SHOW.COM", ShowCom());
    drives.Write('C', "BATCH/SHOW.BAT", "@ECHO OFF\r\nCALL RUNPROG Show_Its_Line C: \\DOSPROG\\ SHOW -fast 2\r\n");
    PtyTerm t({BuiltProgram("harbourne")}, Env(), drives.Host('C'));
    ASSERT_TRUE(t.WaitFor("Show Its Line", 20)) << t.Screen();
    int row = MoveTo(t, "Show Its Line");
    ASSERT_NE(row, 0) << t.Screen();
    t.Type("\r");
    // DOSBox ran it in its own directory with the options; the menu is back.
    t.WaitUntil([&] { return drives.Exists('C', "DOSPROG/SHOW.TXT"); });
    EXPECT_EQ(drives.Read('C', "DOSPROG/SHOW.TXT").substr(0, 8), " -fast 2");
    EXPECT_NE(t.RawOutput().find("C:\\DOSPROG\\SHOW.COM is running in the DOSBox window."), std::string::npos);
    ExpectMenuAt(t, row);
}

TEST_F(DosMenuTest, WhenDosboxCannotRunTheMessageStaysUntilAKeyAndTheMenuGoesOn) {
    std::vector<std::string> env = Env();
    env.push_back("HARBOURNE_DOSBOX=/nonexistent/dosbox");
    PtyTerm t({BuiltProgram("harbourne")}, env, drives.Host('C'));
    ASSERT_TRUE(t.WaitFor("DOS Hello", 20)) << t.Screen();
    int row = MoveTo(t, "DOS Hello");
    ASSERT_NE(row, 0) << t.Screen();
    t.Type("\r");
    ASSERT_TRUE(t.WaitFor("Cannot run C:\\DOS\\HELLODOS.COM: the DOSBox command /nonexistent/dosbox", 20))
        << t.Screen();
    ASSERT_TRUE(t.WaitFor("Press any key to continue")) << t.Screen();
    t.Type("x");
    ExpectMenuAt(t, row);
}

TEST_F(DosMenuTest, OneCommandEndsWithTheDosProgramsExitCode) {
    if (DosboxPath().empty()) GTEST_SKIP() << "dosbox is not installed";
    drives.Write('D', "SEVEN.COM", "\xB8\x07\x4C\xCD\x21");
    PtyTerm t({BuiltProgram("harbourne"), "D:\\SEVEN"}, Env(), drives.Host('C'));
    EXPECT_EQ(t.Wait(30), 7) << t.Screen();
}

TEST_F(DosMenuTest, TheDemosDosProgramPrintsItsLineAndWaitsForAKey) {
    if (DosboxPath().empty()) GTEST_SKIP() << "dosbox is not installed";
    // Its key comes from a file here: DOS's own input, which DOSBox can
    // redirect, where a user presses a key in the window.
    drives.Write('C', "KEY.TXT", "x");
    std::string conf = drives.Root() + "/config/harbourne/dosbox.conf";
    PtyTerm t({DosboxPath(), "-conf", conf, "-c", "mount c " + drives.Host('C'), "-c",
               "C:\\DOS\\HELLODOS.COM < C:\\KEY.TXT > C:\\OUT.TXT", "-c", "exit"},
              Env(), drives.Root());
    EXPECT_NE(t.Wait(30), -1) << "DOSBox did not end";
    EXPECT_EQ(drives.Read('C', "OUT.TXT"),
              "Hello from DOS: this program runs in DOSBox, on drive C: of the demo.\r\n"
              "Press any key to go back to the menu.");
}
