// Ctrl-C and kill -INT against batch files under harbourne, in a terminal:
// between two lines of a batch file the interpreter asks whether to stop,
// as DOS does, and it never ends itself.
#include <csignal>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

const char kQuestion[] = "Terminate batch job (Y/N)?";

// An endless goto loop that only a file C:\STOP.TXT ends.
const char kLoop[] =
    "@echo off\r\necho looping\r\n:loop\r\nif exist C:\\STOP.TXT goto end\r\ngoto loop\r\n"
    ":end\r\necho stopped\r\n";

class InterruptTest : public ::testing::Test {
protected:
    TempDrives drives{"C"};

    void SetUp() override {
        drives.Write('C', "AUTOEXEC.BAT", "@echo off\r\n");
        drives.Write('C', "LOOP.BAT", kLoop);
        drives.Write('C', "OUTER.BAT", "@echo off\r\ncall loop\r\necho after the call\r\n");
    }

    void Script(const std::string& name, const std::string& body) {
        drives.Write('C', name, "#!/bin/sh\n" + body + "\n");
        fs::permissions(drives.Path('C', name), fs::perms::owner_all, fs::perm_options::add);
    }

    // The prompt is back: the interpreter waits for a command.
    static bool AtPrompt(PtyTerm& t) {
        for (int i = 0; i < 100; ++i) {
            if (t.Row(t.CursorRow()).rfind("C:\\>", 0) == 0 && t.CursorCol() == 5) return true;
            t.Pump(0.1);
        }
        return false;
    }

    // Counts the question on the screen.
    static int Questions(const PtyTerm& t) {
        std::string screen = t.Screen();
        int n = 0;
        for (size_t at = screen.find(kQuestion); at != std::string::npos; at = screen.find(kQuestion, at + 1)) ++n;
        return n;
    }

    std::unique_ptr<PtyTerm> Start() {
        auto t = std::make_unique<PtyTerm>(std::vector<std::string>{BuiltProgram("harbourne")},
                                           std::vector<std::string>{"HARBOURNE_DRIVES=" + drives.DriveTable()},
                                           drives.Host('C'));
        EXPECT_TRUE(AtPrompt(*t)) << t->Screen();
        return t;
    }
};

}  // namespace

TEST_F(InterruptTest, CtrlCInAGotoLoopAsksAndNoGoesOn) {
    auto t = Start();
    t->Type("loop\r");
    ASSERT_TRUE(t->WaitFor("looping")) << t->Screen();
    t->Type("\003");
    ASSERT_TRUE(t->WaitFor(kQuestion)) << t->Screen();
    // A Ctrl-C at the question asks again.
    t->Type("\003");
    t->WaitUntil([&] { return Questions(*t) >= 2; });
    EXPECT_EQ(Questions(*t), 2) << t->Screen();
    t->Type("n");
    t->Pump(0.3);
    drives.Write('C', "STOP.TXT", "");
    EXPECT_TRUE(t->WaitFor("stopped")) << t->Screen();
    EXPECT_TRUE(AtPrompt(*t)) << t->Screen();
}

TEST_F(InterruptTest, YesEndsTheBatchFileAndItsCallersAndTheInterpreterStays) {
    auto t = Start();
    t->Type("outer\r");
    ASSERT_TRUE(t->WaitFor("looping")) << t->Screen();
    t->Signal(SIGINT);                                // kill -INT, as from another terminal
    ASSERT_TRUE(t->WaitFor(kQuestion)) << t->Screen();
    t->Type("y");
    ASSERT_TRUE(AtPrompt(*t)) << t->Screen();
    EXPECT_EQ(t->Screen().find("after the call"), std::string::npos) << t->Screen();
    // The next batch file runs as usual, without a question left over.
    drives.Write('C', "STOP.TXT", "");
    t->Type("outer\r");
    EXPECT_TRUE(t->WaitFor("after the call")) << t->Screen();
    EXPECT_EQ(Questions(*t), 1) << t->Screen();
    t->Type("exit 4\r");
    EXPECT_EQ(t->Wait(10), 4);
}

TEST_F(InterruptTest, AProgramInTheForegroundGetsTheCtrlC) {
    // One program deals with Ctrl-C itself and goes on: the batch file goes
    // on after it, unasked.  Another is ended by it: then DOS asks.
    Script("TRAPS", "trap 'echo trapped; exit 3' INT\necho trapping\nwhile :; do sleep 0.05; done");
    Script("DIES", "echo dying\nexec sleep 60");
    drives.Write('C', "PROGS.BAT",
                 "@echo off\r\ntraps\r\nif errorlevel 3 echo three\r\ndies\r\necho after dies\r\n");
    auto t = Start();
    t->Type("progs\r");
    ASSERT_TRUE(t->WaitFor("trapping")) << t->Screen();
    t->Type("\003");
    ASSERT_TRUE(t->WaitFor("three")) << t->Screen();
    ASSERT_TRUE(t->WaitFor("dying")) << t->Screen();
    EXPECT_EQ(Questions(*t), 0) << t->Screen();
    t->Type("\003");
    ASSERT_TRUE(t->WaitFor(kQuestion)) << t->Screen();
    t->Type("y");
    ASSERT_TRUE(AtPrompt(*t)) << t->Screen();
    EXPECT_EQ(t->Screen().find("after dies"), std::string::npos) << t->Screen();
}
