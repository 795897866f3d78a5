// Host programs on the menu, as a user puts them there and runs them:
// harbourne sets up a fresh drive C:, the user adds a program, starts MENU
// from some directory and chooses it again and again; each choice runs, in
// the program's own directory, and the prompt comes back where it was.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/keys.h"
#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

const char kKeyHelp[] = "<ENTER> to run";

// The prompt line is back: the interpreter waits for a command.
bool AtPrompt(PtyTerm& t, const std::string& prompt) {
    for (int i = 0; i < 100; ++i) {
        if (t.Row(t.CursorRow()).rfind(prompt, 0) == 0 &&
            t.CursorCol() == static_cast<int>(prompt.size()) + 1)
            return true;
        t.Pump(0.1);
    }
    return false;
}

// The text of the menu row shown highlighted (white on red), or "".
std::string Highlighted(const PtyTerm& t) {
    for (int row = 3; row <= 23; ++row)
        for (int col = 1; col <= 80; ++col)
            if (t.Bg(col, row) == 4 && t.Char(col, row) != U' ') return t.Row(row);
    return "";
}

// Moves the highlight down until it is on the entry that shows `text`.
bool MoveTo(PtyTerm& t, const std::string& text) {
    for (int i = 0; i < 10; ++i) {
        t.WaitUntil([&] { return !(Highlighted(t).empty()); });
        std::string before = Highlighted(t);
        if (before.find(text) != std::string::npos) return true;
        t.Type("\033[B");
        t.WaitUntil([&] { return Highlighted(t) != before; });
    }
    return false;
}

// Waits until `text` has left the screen: the menu drew itself again over
// what a program printed.  Until then the old menu frame may still show.
bool WaitGone(PtyTerm& t, const std::string& text) {
    for (int i = 0; i < 200; ++i) {
        if (t.Screen().find(text) == std::string::npos) return true;
        t.Pump(0.1);
    }
    return false;
}

struct StartPlace {
    const char* name;
    const char* command;   // typed at the first prompt, C:\>
    const char* prompt;    // the prompt it leaves
};

void PrintTo(const StartPlace& p, std::ostream* os) { *os << p.name; }

class HostProgramsTest : public ::testing::Test {
protected:
    TempDrives drives{"CD"};

    // harbourne on empty drives: it sets drive C: up and waits at C:\.
    std::unique_ptr<PtyTerm> FirstStart() {
        auto t = std::make_unique<PtyTerm>(std::vector<std::string>{BuiltProgram("harbourne")},
                                           std::vector<std::string>{"HARBOURNE_DRIVES=" + drives.DriveTable()},
                                           drives.Host('C'));
        EXPECT_TRUE(t->WaitFor("Type MENU /R to build the menu")) << t->Screen();
        EXPECT_TRUE(AtPrompt(*t, "C:\\>")) << t->Screen();
        return t;
    }

    // A program that tells how often it has run and where, and waits for a key.
    void WriteCounter() {
        std::string log = drives.Root() + "/runs.log";
        drives.Write('D', "TOOLS/COUNTER",
                     "#!/bin/sh\n"
                     "echo \"${PWD##*/}\" >> '" + log + "'\n"
                     "echo \"counter run $(wc -l < '" + log + "') in ${PWD##*/}\"\n"
                     "dd bs=1 count=1 >/dev/null 2>&1\n");
        fs::permissions(drives.Path('D', "TOOLS/COUNTER"), fs::perms::owner_all, fs::perm_options::add);
        drives.Write('C', "BATCH/COUNTER.BAT", "@ECHO OFF\r\nCALL RUNPROG Counter X: \\TOOLS\\ COUNTER    ");
    }
};

class ChoiceLoopTest : public HostProgramsTest, public ::testing::WithParamInterface<StartPlace> {};

}  // namespace

TEST_P(ChoiceLoopTest, EveryChoiceRunsAndThePromptComesBackWhereItWas) {
    const StartPlace& place = GetParam();
    std::unique_ptr<PtyTerm> term = FirstStart();
    PtyTerm& t = *term;
    WriteCounter();
    t.Type(std::string(place.command) + "\r");
    ASSERT_TRUE(AtPrompt(t, place.prompt)) << t.Screen();
    t.Type("menu /r\r");
    for (int run = 1; run <= 3; ++run) {
        ASSERT_TRUE(t.WaitFor(kKeyHelp, 20)) << "before run " << run << "\n" << t.Screen();
        ASSERT_TRUE(MoveTo(t, "Counter")) << t.Screen();
        t.Type(kEnter);
        std::string said = "counter run " + std::to_string(run) + " in TOOLS";
        ASSERT_TRUE(t.WaitFor(said, 20)) << "run " << run << "\n" << t.Screen();
        t.Type(kEnter);
        ASSERT_TRUE(WaitGone(t, said)) << t.Screen();
    }
    ASSERT_TRUE(t.WaitFor(kKeyHelp, 20)) << t.Screen();
    t.Type(kEscape);
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    EXPECT_TRUE(AtPrompt(t, place.prompt)) << t.Screen();
    t.Type("exit 0\r");
    EXPECT_EQ(t.Wait(10), 0);
}

// What cannot start stays on the screen until a key is pressed; then the
// menu comes back.
TEST_F(HostProgramsTest, AProgramThatCannotStartIsShownUntilAKey) {
    std::unique_ptr<PtyTerm> term = FirstStart();
    PtyTerm& t = *term;
    drives.Write('C', "OLD/GAME.COM", "\xb4\x4c\xcd\x21");
    drives.Write('C', "BATCH/GAME.BAT", "@ECHO OFF\r\nCALL RUNPROG Old_Game C: \\OLD\\ GAME    ");
    t.Type("menu /r\r");
    ASSERT_TRUE(t.WaitFor(kKeyHelp, 20)) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Old Game")) << t.Screen();
    t.Type(kEnter);
    ASSERT_TRUE(t.WaitFor("Press any key to continue . . .", 20)) << t.Screen();
    t.Pump(1);
    EXPECT_NE(t.Screen().find("Cannot run C:\\OLD\\GAME.COM"), std::string::npos) << t.Screen();
    EXPECT_EQ(t.Screen().find(kKeyHelp), std::string::npos) << t.Screen();
    t.Type("x");
    ASSERT_TRUE(WaitGone(t, "Cannot run")) << t.Screen();
    ASSERT_TRUE(t.WaitFor(kKeyHelp, 20)) << t.Screen();
    t.Type(kEscape);
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    t.Type("exit 0\r");
    EXPECT_EQ(t.Wait(10), 0);
}

INSTANTIATE_TEST_SUITE_P(StartedFrom, ChoiceLoopTest,
                         ::testing::Values(StartPlace{"TheBatchDirectory", "cd \\batch", "C:\\BATCH>"},
                                           StartPlace{"TheRootOfC", "cd \\", "C:\\>"},
                                           StartPlace{"AnotherDrive", "d:", "D:\\>"}),
                         [](const ::testing::TestParamInfo<StartPlace>& info) { return info.param.name; });

namespace {

// The code blocks of a README section, in order.
std::vector<std::string> ReadmeBlocks(const std::string& heading) {
    std::ifstream in(std::string(HARBOURNE_SOURCE_DIR) + "/README.md");
    std::vector<std::string> blocks;
    std::string line;
    bool inSection = false, inBlock = false;
    while (std::getline(in, line)) {
        if (line.rfind("#", 0) == 0 && !inBlock) inSection = line == heading;
        if (!inSection) continue;
        if (line.rfind("```", 0) == 0) {
            if (!inBlock) blocks.emplace_back();
            inBlock = !inBlock;
        } else if (inBlock) {
            blocks.back() += line + "\n";
        }
    }
    return blocks;
}

}  // namespace

// The README's recipe for a Linux program, word for word, on the default
// drive C: and the default configuration, which leaves out absent programs.
TEST(ReadmeRecipe, ALinuxProgramLinkedOntoTheDriveIsOnTheMenuAndRuns) {
    TempDrives scratch{"D"};
    std::string home = scratch.Root() + "/home", bin = scratch.Root() + "/bin";
    fs::create_directories(home);
    fs::create_directories(bin);
    // htop itself need not be installed: a stand-in of that name on PATH.
    std::ofstream(bin + "/htop") << "#!/bin/sh\necho \"process viewer in ${PWD##*/} [$*]\"\n"
                                    "dd bs=1 count=1 >/dev/null 2>&1\n";
    fs::permissions(bin + "/htop", fs::perms::owner_all);
    std::vector<std::string> env = {"HOME=" + home, "XDG_DATA_HOME=", "HARBOURNE_DRIVES="};
    {
        PtyTerm first({BuiltProgram("harbourne")}, env, home);
        ASSERT_TRUE(first.WaitFor("Type MENU /R to build the menu")) << first.Screen();
        first.Type("exit 0\r");
        ASSERT_EQ(first.Wait(10), 0);
    }
    std::vector<std::string> blocks = ReadmeBlocks("### Putting a Linux program on the menu");
    ASSERT_GE(blocks.size(), 2u) << "the README's recipe: the shell lines, then the RunProg batch file";
    std::string shell = "HOME='" + home + "' PATH='" + bin + "':\"$PATH\" sh -e <<'RECIPE'\n" + blocks[0] + "RECIPE\n";
    ASSERT_EQ(std::system(shell.c_str()), 0) << blocks[0];
    std::string driveC = home + "/.local/share/harbourne/C";
    std::ofstream(driveC + "/BATCH/HTOP.BAT") << blocks[1];
    ASSERT_TRUE(fs::exists(driveC + "/MENU/DOSPILOT.CFG"));

    PtyTerm t({BuiltProgram("harbourne")}, env, home);
    ASSERT_TRUE(AtPrompt(t, "C:\\>")) << t.Screen();
    t.Type("menu /r\r");
    ASSERT_TRUE(t.WaitFor(kKeyHelp, 20)) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Sub-Menu TOOLS")) << t.Screen();
    t.Type(kEnter);
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: TOOLS")) << t.Screen();
    ASSERT_TRUE(MoveTo(t, "Process Viewer")) << t.Screen();
    t.Type(kEnter);
    ASSERT_TRUE(t.WaitFor("process viewer in LINUX []", 20)) << t.Screen();
    t.Type(kEnter);
    ASSERT_TRUE(WaitGone(t, "process viewer in LINUX")) << t.Screen();
    ASSERT_TRUE(t.WaitForRow(2, "Sub-Menu: TOOLS", 20)) << t.Screen();
    t.Type(kEscape);
    t.Type(kEscape);
    ASSERT_TRUE(t.WaitFor("Enter MENU to return to the menu.", 20)) << t.Screen();
    t.Type("exit 0\r");
    EXPECT_EQ(t.Wait(10), 0);
}
