// The terminal backend as a user's terminal sees it: the keytest program in
// a pseudo-terminal, read back through libvterm.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

class TerminalTest : public ::testing::Test {
protected:
    void Start(int cols = 80, int rows = 25) {
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{BuiltProgram("keytest")},
                                          std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'), cols, rows);
    }
    void StartReady() {
        Start();
        ASSERT_TRUE(term_->WaitFor("READY")) << term_->Screen();
        term_->Pump(0.1);
    }
    // Types `bytes` and waits until the program has shown the next key.
    std::string KeyShown(const std::string& bytes) {
        term_->Type(bytes);
        std::string count = "#" + std::to_string(++keys_) + " ";
        if (!term_->WaitForRow(6, count)) return "(no key) " + term_->Row(6);
        return term_->Row(6).substr(0, 8);
    }
    // The terminal as the shell finds it when the program is gone.
    void ExpectTerminalGivenBack() {
        EXPECT_TRUE(term_->EchoOn());
        EXPECT_TRUE(term_->CanonicalOn());
        EXPECT_TRUE(term_->CursorVisible());
        std::string raw = term_->RawOutput();
        size_t lastSgr = raw.rfind('m');
        size_t reset = raw.rfind("\x1b[0m");
        ASSERT_NE(reset, std::string::npos);
        EXPECT_EQ(reset + 3, lastSgr) << "colours are left set";
        // A keypad put in application mode is back in normal mode.
        size_t keypadOn = raw.rfind("\x1b[?1h\x1b="), keypadOff = raw.rfind("\x1b[?1l\x1b>");
        if (keypadOn != std::string::npos) {
            EXPECT_NE(keypadOff, std::string::npos);
            EXPECT_GT(keypadOff, keypadOn) << "the keypad is left in application mode";
        }
    }

    TempDrives drives_{"C"};
    std::unique_ptr<PtyTerm> term_;
    int keys_ = 0;
};

TEST_F(TerminalTest, ColoursAndGlyphsArriveAsDrawn) {
    StartReady();
    EXPECT_EQ(term_->Char(1, 1), U'\u2554');   // CP437 0xC9
    EXPECT_EQ(term_->Fg(1, 1), 15);
    EXPECT_EQ(term_->Bg(1, 1), 1);
    EXPECT_EQ(term_->Bg(80, 1), 1) << "the title row is blue across";
    for (int colour = 0; colour < 16; colour++) {
        EXPECT_EQ(term_->Char(2 * colour + 1, 3), U'\u2588');   // CP437 0xDB
        EXPECT_EQ(term_->Fg(2 * colour + 1, 3), colour) << "DOS colour " << colour;
        EXPECT_EQ(term_->Bg(2 * colour + 1, 3), 0);
    }
    EXPECT_EQ(term_->Row(4).substr(0, 12), "WHITE ON RED");
    EXPECT_EQ(term_->Fg(1, 4), 15);
    EXPECT_EQ(term_->Bg(1, 4), 4);
    EXPECT_EQ(term_->Fg(1, 5), 7) << "light grey on black elsewhere";
    EXPECT_FALSE(term_->CursorVisible()) << "the program hides the cursor";
    EXPECT_FALSE(term_->EchoOn()) << "keys are read raw while the program runs";
    EXPECT_NE(term_->RawOutput().find("\x1b[?1h\x1b="), std::string::npos) << "the keypad in application mode";
}

TEST_F(TerminalTest, ChangingTwoRowsSendsAboutTwoRows) {
    StartReady();
    term_->ResetByteCount();
    ASSERT_EQ(KeyShown("t"), "KEY 1474");
    term_->Pump(0.2);
    size_t twoRows = term_->BytesReceived();
    EXPECT_EQ(term_->Row(10).substr(0, 10), "ROW ELEVEN");
    EXPECT_EQ(term_->Bg(1, 10), 4);
    EXPECT_EQ(term_->Row(11).substr(0, 7), "ROW TEN");

    term_->ResetByteCount();
    ASSERT_EQ(KeyShown("f"), "KEY 2166");
    term_->Pump(0.2);
    size_t wholeScreen = term_->BytesReceived();
    // Two rows of 80 cells with their colour changes, plus the key line.
    EXPECT_LT(twoRows, 2u * 80 + 200) << "whole screen: " << wholeScreen;
    EXPECT_GT(wholeScreen, 25u * 80);
    std::printf("two-row change: %zu bytes, whole-screen change: %zu bytes\n", twoRows, wholeScreen);
}

TEST_F(TerminalTest, KeysDecodeToBiosCodes) {
    StartReady();
    const struct {
        const char* bytes;
        const char* shown;
    } keys[] = {
        {"\x1b[A", "KEY 4800"}, {"\x1bOA", "KEY 4800"}, {"\x1b[B", "KEY 5000"},
        {"\x1b[D", "KEY 4B00"}, {"\x1bOC", "KEY 4D00"},
        {"\x1b[H", "KEY 4700"}, {"\x1bOH", "KEY 4700"}, {"\x1b[1~", "KEY 4700"}, {"\x1b[7~", "KEY 4700"},
        {"\x1b[F", "KEY 4F00"}, {"\x1bOF", "KEY 4F00"}, {"\x1b[4~", "KEY 4F00"}, {"\x1b[8~", "KEY 4F00"},
        {"\x1b[5~", "KEY 4900"}, {"\x1b[6~", "KEY 5100"}, {"\x1b[3~", "KEY 5300"},
        {"\x1b[Z", "KEY 0F00"}, {"\x1b" "e", "KEY 1200"}, {"\x1b" "d", "KEY 2000"},
        {"\x1bx", "KEY 2D00"}, {"\x1b", "KEY 011B"}, {"\x1bOP", "KEY 3B00"},
        {"\r", "KEY 1C0D"}, {"\x7f", "KEY 0E08"}, {"a", "KEY 1E61"},
        // The keypad in application mode, Num Lock on: the digit with the
        // scan code of the cursor key it carries.
        {"\x1bOx", "KEY 4838"}, {"\x1bOr", "KEY 5032"}, {"\x1bOw", "KEY 4737"}, {"\x1bOq", "KEY 4F31"},
        {"\x1bOy", "KEY 4939"}, {"\x1bOs", "KEY 5133"}, {"\x1bOt", "KEY 4B34"}, {"\x1bOv", "KEY 4D36"},
        {"\x1bOM", "KEY 1C0D"},
    };
    for (const auto& k : keys) EXPECT_EQ(KeyShown(k.bytes), k.shown) << "after " << k.bytes + 1;
}

TEST_F(TerminalTest, TerminalIsGivenBackAtExit) {
    StartReady();
    term_->Type("q");
    ASSERT_EQ(term_->Wait(), 0);
    ExpectTerminalGivenBack();
    EXPECT_NE(term_->Row(1).find("KEYTEST"), std::string::npos) << "the last frame stays";
}

TEST_F(TerminalTest, TerminalIsGivenBackWhenSignalled) {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        StartReady();
        term_->Signal(sig);
        ASSERT_EQ(term_->Wait(), 128 + sig) << "signal " << sig;
        ExpectTerminalGivenBack();
    }
}

TEST_F(TerminalTest, CtrlCInterruptsAndGivesTheTerminalBack) {
    StartReady();
    term_->Type("\x03");
    ASSERT_EQ(term_->Wait(), 128 + SIGINT);
    ExpectTerminalGivenBack();
}

// On the last frame, or written out again when the frame was not shown.
TEST_F(TerminalTest, FatalMessageStaysReadable) {
    const struct { int cols, rows; const char* shown; } sizes[] = {{80, 25, "READY"}, {60, 20, "too small"}};
    for (const auto& size : sizes) {
        Start(size.cols, size.rows);
        ASSERT_TRUE(term_->WaitFor(size.shown)) << term_->Screen();
        term_->Type("e");
        ASSERT_EQ(term_->Wait(), 1);
        EXPECT_NE(term_->Screen().find("Cannot create X:\\KEYTEST.DAT"), std::string::npos) << term_->Screen();
        ExpectTerminalGivenBack();
    }
}

TEST_F(TerminalTest, SmallTerminalShowsMessageUntilResized) {
    Start(60, 20);
    ASSERT_TRUE(term_->WaitFor("Terminal too small")) << term_->Screen();
    EXPECT_EQ(term_->Screen().find("KEYTEST"), std::string::npos) << "no torn screen";
    term_->Resize(80, 25);
    ASSERT_TRUE(term_->WaitFor("READY")) << term_->Screen();
    EXPECT_EQ(term_->Char(1, 1), U'\u2554');
    EXPECT_EQ(term_->Screen().find("too small"), std::string::npos);

    term_->Resize(79, 25);
    ASSERT_TRUE(term_->WaitFor("Terminal too small")) << term_->Screen();
    // Larger, the screen stands in the middle: 10 columns and 2 rows in.
    term_->Resize(100, 30);
    ASSERT_TRUE(term_->WaitForRow(6, "WHITE ON RED")) << term_->Screen();
    EXPECT_EQ(term_->Row(13).substr(10, 10), "ROW ELEVEN");
    EXPECT_EQ(term_->Fg(11, 5), 0);
    EXPECT_EQ(term_->Fg(41, 5), 15);
}

struct PipedRun {
    int exitCode = -1;
    std::string output;
};

// keytest with pipes for standard input and output, no terminal at all.
PipedRun RunPiped(const std::string& input, const std::string& drives) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        setenv("HARBOURNE_DRIVES", drives.c_str(), 1);
        std::string program = BuiltProgram("keytest");
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    ssize_t ignored = write(in[1], input.data(), input.size());
    (void)ignored;
    close(in[1]);
    // Read until the program closes its output; one that hangs is killed.
    PipedRun run;
    char buf[4096];
    for (int waited = 0;; waited++) {
        struct pollfd fd = {out[0], POLLIN, 0};
        if (poll(&fd, 1, 100) == 0) {
            if (waited >= 100) kill(pid, SIGKILL);
            continue;
        }
        ssize_t n = read(out[0], buf, sizeof buf);
        if (n <= 0) break;
        run.output.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Without a terminal the keys are still read and nothing is presented; a
// last message is written plainly.
TEST(TerminalWithoutTty, RunsOnPipes) {
    TempDrives drives("C");
    PipedRun quit = RunPiped("aq", drives.DriveTable());
    EXPECT_EQ(quit.exitCode, 0);
    EXPECT_EQ(quit.output, "");
    PipedRun fatal = RunPiped("e", drives.DriveTable());
    EXPECT_EQ(fatal.exitCode, 1);
    EXPECT_EQ(fatal.output, "Cannot create X:\\KEYTEST.DAT\n");
    // Input that ends: keytest takes Escape as any key, so after going on
    // for a while on Escapes it is ended, never left waiting or spinning.
    PipedRun ended = RunPiped("a", drives.DriveTable());
    EXPECT_EQ(ended.exitCode, 1);
}

}  // namespace
