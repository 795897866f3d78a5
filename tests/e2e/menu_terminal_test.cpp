// The menu against what a terminal can throw at it: a burst of keys larger
// than any buffer, input that ends, control characters in the catalogue.
// The real dospilot in a pseudo-terminal, read back through libvterm.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace {

const char kKeyHelp[] = "Cursor, letter etc. to move. <ENTER> to run. <SPACE> for info. <ESCAPE> to exit";
const char kLeftAtMain[] = "@echo off\r\nset SMD=0\r\nset SM=\r\nset CC=0\r\nset FC=0\r\n";

class MenuTerminal : public ::testing::Test {
protected:
    void SetUp() override {
        drives_.Write('C', "MENU/DOSPILOT.CFG", "C:\\BATCH\\\r\nABCD\r\nCD\r\nCD\r\nN");
        WriteMenuList("Text Editor\r\nEDITOR.BAT\r\n\r\nZork\r\nZORK.BAT\r\n\r\n");
        drives_.MakeDir('C', "BATCH");
        std::filesystem::copy_file(BuiltProgram("dospilot"), Program());
        std::filesystem::permissions(Program(), std::filesystem::perms::owner_all);
    }
    void WriteMenuList(const std::string& text) { drives_.Write('C', "MENU/MENULIST.DAT", text); }
    std::string Program() const { return drives_.Path('C', "MENU/DOSPILOT"); }

    // `script` runs under /bin/sh with the program's path as $0.
    void StartShell(const std::string& script) {
        term_ = std::make_unique<PtyTerm>(std::vector<std::string>{"/bin/sh", "-c", script, Program()},
                                          std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()},
                                          drives_.Host('C'));
    }
    void StartMenu() {
        StartShell("exec \"$0\"");
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
        term_->Pump(0.15);
    }

    TempDrives drives_{"CD"};
    std::unique_ptr<PtyTerm> term_;
};

// The process named `name` among the descendants of `pid`; -1 when none.
int FindDescendant(int pid, const std::string& name) {
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    int child;
    while (children >> child) {
        std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
        std::string got;
        std::getline(comm, got);
        if (got == name) return child;
        if (int found = FindDescendant(child, name); found > 0) return found;
    }
    return -1;
}

// A megabyte of arrows, page keys, letters and escape sequences the menu
// does not know, all at once: the keys beyond the type-ahead buffer are
// lost, the keyboard is not.
TEST_F(MenuTerminal, KeyboardStaysAliveAfterAMegabyteBurst) {
    StartMenu();
    const std::string pattern = "\x1b[B\x1b[A\x1bOB\x1b[5~\x1b[6~zZkK\x1b[1;5C\x1b[99~\x1b[15~";
    std::string burst;
    while (burst.size() < 1024 * 1024) burst += pattern;
    term_->Type(burst);
    term_->Pump(0.5);
    term_->Type("\x1b[H");   // Home: the highlight back on EXIT FROM MENU
    term_->Pump(0.3);
    term_->Type("\x1b");
    ASSERT_EQ(term_->Wait(), 1) << term_->Screen();
    EXPECT_EQ(drives_.Read('C', "BATCH/LASTCHCE.BAT"), kLeftAtMain);
}

// Input that ends is the user leaving: the menu ends as Escape ends it,
// hand-off files written, the terminal given back.
TEST_F(MenuTerminal, EndOfInputLeavesTheMenu) {
    const struct { const char* what; const char* script; } inputs[] = {
        {"/dev/null", "exec \"$0\" </dev/null"},
        {"a pipe that ends after a few keys", "printf 'zz\\033[A\\033' | \"$0\"; exit $?"},
        {"a pipe that ends inside a sequence", "printf '\\033[' | \"$0\"; exit $?"},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.what);
        StartShell(input.script);
        ASSERT_EQ(term_->Wait(), 1) << term_->Screen();
        // Where the highlight ended depends on how many of the keys came
        // before the menu was ready; no program was chosen in any case.
        std::string last = drives_.Read('C', "BATCH/LASTCHCE.BAT");
        EXPECT_EQ(last.rfind("@echo off\r\nset SMD=0\r\n", 0), 0u) << last;
        EXPECT_EQ(last.find("call"), std::string::npos) << last;
        EXPECT_TRUE(drives_.Exists('C', "BATCH/MENU.BAT"));
        EXPECT_TRUE(term_->CursorVisible());
        std::string raw = term_->RawOutput();
        EXPECT_EQ(raw.rfind("\x1b[0m") + 3, raw.rfind('m')) << "colours are left set";
    }
}

// Stopped (SIGTSTP sent to the menu alone), the shell that started it gets
// a terminal in its own modes, colours reset and the cursor shown; after
// fg the menu reads keys raw again and draws its whole screen over what the
// shell wrote.  Under harbourne the interpreter stops along with it, so the
// shell gets the terminal and fg brings both back.
TEST_F(MenuTerminal, SuspendGivesTheTerminalBackAndContinueRedraws) {
    drives_.Write('C', "BATCH/M.BAT", "@echo off\r\nC:\\MENU\\DOSPILOT\r\n");
    const struct { const char* what; std::string run; } starters[] = {
        {"the menu alone", "\"$0\""},
        {"the menu under harbourne", "'" + BuiltProgram("harbourne") + "' 'C:\\BATCH\\M.BAT'"},
    };
    for (const auto& starter : starters) {
        SCOPED_TRACE(starter.what);
        // A shell with job control, as a user's is: the menu runs as its job.
        term_ = std::make_unique<PtyTerm>(
            std::vector<std::string>{"/bin/sh", "-mc",
                                     starter.run + "; echo STOPPED; read x; fg >/dev/null; echo \"ENDED $?\"; read x",
                                     Program()},
            std::vector<std::string>{"HARBOURNE_DRIVES=" + drives_.DriveTable()}, drives_.Host('C'));
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
        term_->Pump(0.15);
        int menu = FindDescendant(term_->Pid(), "DOSPILOT");
        ASSERT_GT(menu, 0);

        kill(menu, SIGTSTP);
        ASSERT_TRUE(term_->WaitFor("STOPPED", 5)) << "the session froze\n" << term_->Screen();
        EXPECT_TRUE(term_->EchoOn());
        EXPECT_TRUE(term_->CanonicalOn());
        EXPECT_TRUE(term_->CursorVisible());
        std::string raw = term_->RawOutput();
        size_t stopped = raw.rfind("STOPPED");
        EXPECT_EQ(raw.rfind("\x1b[0m", stopped) + 3, raw.rfind('m', stopped)) << "colours are left set";
        EXPECT_GT(raw.rfind("\x1b[?1l\x1b>", stopped) + 1, raw.rfind("\x1b[?1h\x1b=", stopped) + 1)
            << "the keypad is left in application mode";

        term_->Type("\r");
        ASSERT_TRUE(term_->WaitForRow(25, kKeyHelp)) << term_->Screen();
        term_->Pump(0.2);
        EXPECT_EQ(term_->Row(2).substr(0, 10), "Main Menu:") << term_->Screen();
        EXPECT_EQ(term_->Screen().find("STOPPED"), std::string::npos) << "the whole screen is drawn again";
        EXPECT_FALSE(term_->EchoOn()) << "keys are read raw again";
        term_->Type("\x1b");
        EXPECT_TRUE(term_->WaitFor("ENDED 1")) << term_->Screen();
    }
}

// Bytes 1-31 in a description are characters of the screen like any other:
// the terminal gets their glyphs, never the control codes themselves (a BEL
// would ring, a BS would shift the rest of the row).
TEST_F(MenuTerminal, ControlCharactersInADescriptionShowAsGlyphs) {
    WriteMenuList("Ring\aBell\bBack\x01" "Face\x1b" "Esc\r\nRING.BAT\r\n\r\n");
    StartMenu();
    EXPECT_NE(term_->Row(4).find(" Ring\u2022Bell\u25D8Back\u263AFace\u2190Esc "), std::string::npos)
        << term_->Screen();
    std::string raw = term_->RawOutput();
    for (size_t i = 0; i < raw.size(); i++) {
        unsigned char b = static_cast<unsigned char>(raw[i]);
        EXPECT_FALSE(b < 0x20 && b != 0x1b) << "control byte " << int(b) << " at " << i;
    }
    term_->Type("\x1b");
    EXPECT_EQ(term_->Wait(), 1);
}

}  // namespace
