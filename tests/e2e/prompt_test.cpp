// The interpreter's prompt as a user types at it: editing keys, the
// history and F3, in a pseudo-terminal; and input that is no terminal.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/pty.h"
#include "tests/support/tempdrives.h"

namespace fs = std::filesystem;

namespace {

const char* const kLeft = "\033[D";
const char* const kRight = "\033[C";
const char* const kUp = "\033[A";
const char* const kDown = "\033[B";
const char* const kDelete = "\033[3~";
const char* const kBackspace = "\177";
const char* const kF3 = "\033OR";

std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class PromptTest : public ::testing::Test {
protected:
    TempDrives drives{"C"};
    std::string dataHome = drives.Root() + "/data";

    std::unique_ptr<PtyTerm> Start() {
        // An AUTOEXEC.BAT keeps the first start from setting the drive up.
        drives.Write('C', "AUTOEXEC.BAT", "@echo off\r\n");
        unsetenv("EDITRC");                     // would name another file in place of ~/.editrc
        auto t = std::make_unique<PtyTerm>(
            std::vector<std::string>{BuiltProgram("harbourne")},
            // HOME of its own: no ~/.editrc of the user's changes the keys.
            std::vector<std::string>{"HARBOURNE_DRIVES=" + drives.DriveTable(), "XDG_DATA_HOME=" + dataHome,
                                     "HOME=" + drives.Root()},
            drives.Host('C'));
        EXPECT_TRUE(AtPrompt(*t)) << t->Screen();
        return t;
    }
    // The prompt is back and the cursor waits just after it.
    static bool AtPrompt(PtyTerm& t) {
        for (int i = 0; i < 100; ++i) {
            if (TrimRight(t.Row(t.CursorRow())) == "C:\\>" && t.CursorCol() == 5) return true;
            t.Pump(0.1);
        }
        return false;
    }
    // Types `keys` and Enter; returns the line as the screen shows it and
    // what the command printed (the row after it).
    static std::pair<std::string, std::string> Enter(PtyTerm& t, const std::string& keys) {
        t.Type(keys);
        t.Pump(0.1);
        t.Type("\r");
        if (!AtPrompt(t)) return {"(no prompt)", t.Screen()};
        int row = t.CursorRow();
        return {TrimRight(t.Row(row - 3)), TrimRight(t.Row(row - 2))};
    }
};

}  // namespace

TEST_F(PromptTest, CursorKeysBackspaceAndDeleteEditTheLine) {
    auto t = Start();
    struct Case {
        const char* what;
        std::string keys;
        const char* shown;
        const char* printed;
    };
    const Case cases[] = {
        {"Home and Right, then End", std::string("eco hello") + "\033[H" + kRight + kRight + "h" + "\033[F" + "!",
         "C:\\>echo hello!", "hello!"},
        {"Home and End as ESC [1~ and ESC [4~", std::string("cho b") + "\033[1~" + "e" + "\033[4~" + "ye",
         "C:\\>echo bye", "bye"},
        {"Left, Backspace, Delete", std::string("echo abXYc") + kLeft + kLeft + kBackspace + kDelete,
         "C:\\>echo abc", "abc"},
        {"Left past the start stays at the start", std::string("cho") + kLeft + kLeft + kLeft + kLeft + "e" +
         "\033[F" + " ok", "C:\\>echo ok", "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [shown, printed] = Enter(*t, c.keys);
        EXPECT_EQ(shown, c.shown) << t->Screen();
        EXPECT_EQ(printed, c.printed) << t->Screen();
    }
    EXPECT_EQ(t->RawOutput().find("^[["), std::string::npos);
    t->Type("exit 4\r");
    EXPECT_EQ(t->Wait(), 4);
}

TEST_F(PromptTest, EscapeClearsTheLine) {
    auto t = Start();
    t->Type("echo junk");
    t->Pump(0.2);
    t->Type("\033");                            // alone: nothing follows it at once
    t->Pump(0.3);
    auto [shown, printed] = Enter(*t, "echo clean");
    EXPECT_EQ(shown, "C:\\>echo clean") << t->Screen();
    EXPECT_EQ(printed, "clean");
    EXPECT_EQ(t->Screen().find("junk"), std::string::npos) << t->Screen();
}

TEST_F(PromptTest, UpDownAndF3BringBackEarlierLines) {
    auto t = Start();
    Enter(*t, "echo one two");
    Enter(*t, "echo three");
    // Up twice is the line before last; Down goes forward again.
    EXPECT_EQ(Enter(*t, std::string(kUp) + kUp).second, "one two") << t->Screen();
    EXPECT_EQ(Enter(*t, std::string(kUp) + kUp + kUp + kDown).second, "three") << t->Screen();
    // F3 on an empty line is the whole last line.
    EXPECT_EQ(Enter(*t, kF3), std::make_pair(std::string("C:\\>echo three"), std::string("three")))
        << t->Screen();
    Enter(*t, "echo one two");
    // As in DOS, the last line is a template: F3 brings back what it has
    // from the cursor's column on.
    EXPECT_EQ(Enter(*t, std::string("echo six") + kF3), std::make_pair(std::string("C:\\>echo six two"),
                                                                      std::string("six two")))
        << t->Screen();
    // Past the end of the last line F3 adds nothing.
    EXPECT_EQ(Enter(*t, std::string("echo one two three") + kF3).second, "one two three") << t->Screen();
}

TEST_F(PromptTest, HistoryIsKeptInTheDataDirectoryForTheNextStart) {
    {
        auto t = Start();
        Enter(*t, "echo from the first run");
        Enter(*t, "   ");                       // blank lines are not remembered
        t->Type("\004");                        // Ctrl-D: the input ends, nothing more remembered
        EXPECT_EQ(t->Wait(), 0);
    }
    EXPECT_TRUE(fs::is_regular_file(dataHome + "/harbourne/history"));
    auto t = Start();
    EXPECT_EQ(Enter(*t, kUp), std::make_pair(std::string("C:\\>echo from the first run"),
                                             std::string("from the first run")))
        << t->Screen();
    EXPECT_EQ(Enter(*t, kF3).second, "from the first run") << t->Screen();
}

// A history file that is a link to another file: the history replaces the
// link, and the file it led to stays as it was.
TEST_F(PromptTest, AHistoryFileThatIsALinkIsReplacedNotWrittenThrough) {
    std::string history = dataHome + "/harbourne/history", sentinel = drives.Root() + "/sentinel";
    fs::create_directories(dataHome + "/harbourne");
    std::ofstream(sentinel) << "precious\n";
    fs::create_symlink(sentinel, history);
    {
        auto t = Start();
        Enter(*t, "echo remembered");
        t->Type("\004");
        EXPECT_EQ(t->Wait(), 0);
    }
    std::ifstream in(sentinel);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "precious\n");
    EXPECT_FALSE(fs::is_symlink(history));
    EXPECT_EQ(fs::status(history).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dataHome + "/harbourne")) names.push_back(e.path().filename());
    EXPECT_EQ(names, std::vector<std::string>{"history"}) << "no temporary left";
    auto t = Start();
    EXPECT_EQ(Enter(*t, kUp).second, "remembered") << t->Screen();
}

TEST_F(PromptTest, TheUsersEditrcMayChangeTheKeys) {
    // Ctrl-T to the start of the line instead of swapping two characters.
    std::ofstream(drives.Root() + "/.editrc") << "bind ^T ed-move-to-beg\n";
    auto t = Start();
    EXPECT_EQ(Enter(*t, "cho moved\024e").second, "moved") << t->Screen();
}

TEST_F(PromptTest, InputFromAPipeIsReadWithoutTheEditor) {
    drives.Write('C', "AUTOEXEC.BAT", "@echo off\r\n");
    std::string cmd = "cd '" + drives.Host('C') + "' && printf 'echo one\\033[D\\necho two\\nexit 5\\n' | "
                      "XDG_DATA_HOME='" + dataHome + "' '" + BuiltProgram("harbourne") + "'";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int status = pclose(p);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
    // The escape sequence stays in the line, as typed; nothing is drawn again.
    EXPECT_EQ(out, "C:\\>one\033[D\n\nC:\\>two\n\nC:\\>");
    EXPECT_FALSE(fs::exists(dataHome + "/harbourne/history"));
}

TEST_F(PromptTest, TabCompletesDosNamesAndASecondTabListsThem) {
    drives.Write('C', "BATCH/MENU.BAT", "echo the menu\r\n");
    drives.Write('C', "BATCH/MENUX.BAT", "x");
    drives.Write('C', "BATCH/EXECUTE.BAT", "x");
    auto t = Start();
    // One name fits each time: a directory gets its backslash, a file a blank.
    EXPECT_EQ(Enter(*t, "type ba\tmenu.\t"), std::make_pair(std::string("C:\\>type batch\\menu.bat"),
                                                            std::string("echo the menu")))
        << t->Screen();
    // Two fit: the first Tab takes what they share, the second lists them
    // below the line and the line comes back as it was.
    t->Type("type C:\\BATCH\\M\t");
    ASSERT_TRUE(t->WaitFor("C:\\>type C:\\BATCH\\MENU")) << t->Screen();
    t->Type("\t");
    ASSERT_TRUE(t->WaitFor("MENU.BAT        MENUX.BAT")) << t->Screen();
    ASSERT_TRUE(t->WaitUntil([&] { return TrimRight(t->Row(t->CursorRow())) == "C:\\>type C:\\BATCH\\MENU"; }))
        << t->Screen();
    EXPECT_EQ(TrimRight(t->Row(t->CursorRow() - 1)), "MENU.BAT        MENUX.BAT") << t->Screen();
    EXPECT_EQ(t->CursorCol(), static_cast<int>(std::string("C:\\>type C:\\BATCH\\MENU").size()) + 1);
    // Typing goes on where it was.
    EXPECT_EQ(Enter(*t, ".BAT").second, "echo the menu") << t->Screen();
    // Nothing fits: the line stays as typed.
    EXPECT_EQ(Enter(*t, "echo nothing\t here").second, "nothing here") << t->Screen();
}
