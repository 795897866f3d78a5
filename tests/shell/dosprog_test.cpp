// DOS programs found by the command search run in DOSBox (headless here):
// on the same drives and directory, their exit code coming back.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/dosfile.h"
#include "tests/shell/shell_fixture.h"
#include "tests/support/dosprograms.h"

namespace fs = std::filesystem;

namespace {

class DosProgramTest : public ShellTest {
protected:
    void SetUp() override {
        // DOSBox without a window or sound, with the test's own settings
        // as the user's configuration, whatever the machine has.
        sh.SetVar("SDL_VIDEODRIVER", "dummy");
        sh.SetVar("SDL_AUDIODRIVER", "dummy");
        sh.SetVar("HOME", drives.Root());
        sh.SetVar("XDG_CONFIG_HOME", drives.Root() + "/config");
        sh.SetVar("HARBOURNE_DOSBOX", "");
        UserConfig(QuickDosboxConfig());
    }
    void UserConfig(const std::string& text) {
        fs::create_directories(drives.Root() + "/config/harbourne");
        std::ofstream(drives.Root() + "/config/harbourne/dosbox.conf") << text;
    }
    // A stand-in for DOSBox on the search path; `script` is the whole file.
    void FakeDosbox(const std::string& script) {
        std::string path = drives.Root() + "/bin/dosbox";
        fs::create_directories(drives.Root() + "/bin");
        std::ofstream(path) << script;
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        sh.SetHostPath(drives.Root() + "/bin");
    }
    // A stand-in that notes each start in STARTED, then runs `body`.
    std::string Noting(const std::string& body) const {
        return "#!/bin/sh\necho started >> " + drives.Root() + "/STARTED\n" + body + "\n";
    }
    std::string RootFile(const std::string& name) const {
        std::ifstream in(drives.Root() + "/" + name);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool FakeStarted() const { return fs::exists(drives.Root() + "/STARTED"); }
    // The last line printed: the interpreter's word on the run.
    std::string LastLine() const {
        std::string text = out;
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }
};

#define NEED_DOSBOX() \
    if (DosboxPath().empty()) GTEST_SKIP() << "dosbox is not installed"

}  // namespace

TEST(DosFileTest, WhichFilesAreDosPrograms) {
    TempDrives drives("C");
    struct Case { const char* name; std::string bytes; DosFileKind kind; } cases[] = {
        {"GAME.EXE", ExeExitingWith(0), DosFileKind::Program},
        {"WIN.EXE", ExeExitingWith(0, true), DosFileKind::Program},
        {"OLD.EXE", "ZM\x90", DosFileKind::Program},
        {"TINY.COM", ComExitingWith(7), DosFileKind::Program},
        {"EMPTY.COM", "", DosFileKind::Program},
        {"TOOL.COM", "\x7f" "ELF\x02\x01", DosFileKind::NotDos},
        {"RUN.COM", "#!/bin/sh\n", DosFileKind::NotDos},
        {"TEXT.EXE", "not a program", DosFileKind::NotDos},
        {"GAME", ExeExitingWith(0), DosFileKind::Misnamed},
        {"GAME.OVL", ExeExitingWith(0), DosFileKind::Misnamed},
        {"NOTES", "MY notes", DosFileKind::NotDos},
    };
    for (const Case& c : cases) {
        drives.Write('C', c.name, c.bytes);
        EXPECT_EQ(ClassifyDosFile(drives.Path('C', c.name), c.name), c.kind) << c.name;
    }
}

TEST_F(DosProgramTest, ExitCodesReachIfErrorlevel) {
    NEED_DOSBOX();
    struct Case { const char* file; std::string bytes; int code; } cases[] = {
        {"SEVEN.COM", "\xB8\x07\x4C\xCD\x21", 7},
        {"ZERO.COM", ComExitingWith(0), 0},
        {"ONE.COM", ComExitingWith(1), 1},
        {"MANY.COM", ComExitingWith(200), 200},
        {"TOP.COM", ComExitingWith(255), 255},
        {"DOS.EXE", ExeExitingWith(42), 42},
        {"WINDOWS.EXE", ExeExitingWith(3, true), 3},   // a Windows program: its DOS stub runs
    };
    for (const Case& c : cases) {
        drives.Write('C', std::string("PROGS/") + c.file, c.bytes);
        std::string name = std::string(c.file).substr(0, std::string(c.file).find('.'));
        std::string n = std::to_string(c.code), next = std::to_string(c.code + 1);
        Dos('C', "TRY.BAT",
            "@echo off\nset M=" + name + "\n" + name + "\n" +
            "if errorlevel " + n + " echo %M% at least " + n + "\n" +
            "if not errorlevel " + next + " echo %M% below " + next + "\n");
        sh.SetErrorLevel(c.code == 0 ? 99 : 0);
        std::string said = Run("path C:\\PROGS\ntry");
        EXPECT_EQ(said, "C:\\PROGS\\" + std::string(c.file) + " is running in the DOSBox window.\n" + name +
                            " at least " + n + "\n" + name + " below " + next + "\n");
        EXPECT_EQ(sh.ErrorLevel(), c.code) << c.file;
    }
}

TEST_F(DosProgramTest, RunsInTheCurrentDirectoryWithTheCommandLineAndPath) {
    NEED_DOSBOX();
    drives.Write('C', "TOOLS/SHOW.COM", ShowCom());
    drives.MakeDir('D', "WORK");
    // Another drive than the program's, a percent sign and blanks as typed.
    Run("path C:\\TOOLS;D:\\\nd:\ncd \\work");
    Run("show one  \"two  three\" 100% /X=1");
    EXPECT_EQ(sh.ErrorLevel(), 0) << out;
    std::string shown = drives.Read('D', "WORK/SHOW.TXT");
    std::string typed = " one  \"two  three\" 100% /X=1";
    EXPECT_EQ(shown.substr(0, typed.size()), typed);
    EXPECT_NE(shown.find(std::string("PATH=C:\\TOOLS;D:\\\0", 18)), std::string::npos) << shown;

    // The longest command line DOS has room for arrives whole.
    std::string longest(125, 'x');
    Run("show " + longest);
    EXPECT_EQ(drives.Read('D', "WORK/SHOW.TXT").substr(0, 126), " " + longest) << out;
}

TEST_F(DosProgramTest, OtherDrivesKeepTheirCurrentDirectories) {
    NEED_DOSBOX();
    // Run from D:, it writes C:SHOW.TXT: into C:'s current directory.
    drives.Write('D', "SHOWC.COM", ShowCom("C:SHOW.TXT"));
    drives.MakeDir('C', "GAMES/UW2");
    drives.MakeDir('C', "Long Games");
    Run("d:\ncd C:\\games\\uw2\nshowc");
    EXPECT_TRUE(drives.Exists('C', "GAMES/UW2/SHOW.TXT")) << out;
    // One DOSBox would not reach by the same name: that drive is at its root.
    Run("cd C:\\lo26e6~1\nshowc");
    EXPECT_TRUE(drives.Exists('C', "SHOW.TXT")) << out;
    EXPECT_EQ(sh.ErrorLevel(), 0);
}

TEST_F(DosProgramTest, TheUsersConfigurationComesFirstTheSystemsDrivesAfter) {
    NEED_DOSBOX();
    // The user's own start-up mounts C: elsewhere; the system's C: wins.
    fs::create_directories(drives.Root() + "/elsewhere");
    UserConfig(QuickDosboxConfig("[autoexec]\nmount c " + drives.Root() + "/elsewhere\necho mine>C:\\MINE.TXT\n"));
    drives.Write('C', "SHOW.COM", ShowCom());
    Run("show");
    EXPECT_TRUE(fs::exists(drives.Root() + "/elsewhere/MINE.TXT")) << "the user's configuration was not read";
    EXPECT_TRUE(drives.Exists('C', "SHOW.TXT")) << out;
    EXPECT_FALSE(fs::exists(drives.Root() + "/elsewhere/SHOW.TXT"));
}

TEST_F(DosProgramTest, ClearFailures) {
    drives.Write('C', "SEVEN.COM", ComExitingWith(7));
    std::string absentBin = drives.Root() + "/nobin";
    fs::create_directories(absentBin);
    struct Case {
        const char* what;
        std::string dosbox;         // HARBOURNE_DOSBOX; "" for dosbox on the search path
        std::string fake;           // the stand-in on the search path, "" for none
        bool display;
        std::string reason;
    } cases[] = {
        {"not installed", "", "", true,
         "DOSBox is not installed (no dosbox on the search path): install the dosbox package"},
        {"named command missing", drives.Root() + "/no/dosbox", "", true,
         "the DOSBox command " + drives.Root() + "/no/dosbox named by HARBOURNE_DOSBOX is not there"},
        {"no display", "", Noting("exit 0"), false,
         "there is no display to open the DOSBox window on (DISPLAY is not set)"},
        {"cannot start", "", "#!/no/such/interpreter\n", true, "DOSBox could not be started: "},
        {"ends at once", "", Noting("cat > " + drives.Root() + "/INPUT\necho 'dosbox: no window here' >&2\nexit 3"),
         true, "DOSBox ended (exit status 3) before the program did: dosbox: no window here"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(drives.Root() + "/bin");
        fs::remove(drives.Root() + "/STARTED");
        sh.SetHostPath(absentBin);
        if (!c.fake.empty()) FakeDosbox(c.fake);
        sh.SetVar("HARBOURNE_DOSBOX", c.dosbox);
        sh.SetVar("SDL_VIDEODRIVER", c.display ? "dummy" : "");
        sh.SetVar("DISPLAY", "");
        sh.SetVar("WAYLAND_DISPLAY", "");
        sh.SetErrorLevel(0);
        in.Append("typed ahead\n");
        Run("seven");
        EXPECT_EQ(LastLine().rfind("Cannot run C:\\SEVEN.COM: " + c.reason, 0), 0u) << out;
        EXPECT_EQ(sh.ErrorLevel(), 1);
        EXPECT_TRUE(sh.LastCommandFailed());
        bool started = std::string(c.what) == "ends at once";
        EXPECT_EQ(FakeStarted(), started);
        if (started) {
            EXPECT_EQ(RootFile("INPUT"), "") << "DOSBox read the interpreter's input";
        }
        // The interpreter goes on.
        EXPECT_EQ(Run("echo next"), "next\n");
    }
}

TEST_F(DosProgramTest, WhatCannotReachDosboxAsItIsIsRefused) {
    FakeDosbox(Noting("exit 0"));
    drives.Write('C', "SHOW.COM", ShowCom());
    drives.Write('C', "Long Games/SHOW.COM", ShowCom());
    struct Case { const char* what; std::string line; const char* reason; } cases[] = {
        {"a quoted pipe", "C:\\SHOW \"a|b\"", "its command line holds a control character, <, > or |"},
        {"a quoted redirection", "C:\\SHOW \"a>b\"", "its command line holds a control character, <, > or |"},
        {"a line end", "C:\\SHOW a\nmount e /\n", "its command line holds a control character"},
        {"a Ctrl-Z", "C:\\SHOW a\x1a", "its command line holds a control character"},
        {"too long", "C:\\SHOW " + std::string(126, 'x'), "its command line is longer than DOS's 126 characters"},
        {"an aliased directory", "cd \\lo26e6~1\nshow", "C:\\LO26E6~1 is the DOS name of the host name \"Long Games\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run("cd \\");
        out.clear();
        if (c.line.find('\n') != std::string::npos && c.line.rfind("cd ", 0) != 0)
            sh.RunLine(c.line);            // a line end inside one command line, as argv can carry it
        else
            Run(c.line);
        EXPECT_NE(LastLine().find("Cannot run C:\\"), std::string::npos) << out;
        EXPECT_NE(LastLine().find(c.reason), std::string::npos) << out;
        EXPECT_EQ(sh.ErrorLevel(), 1);
        EXPECT_FALSE(FakeStarted());
    }
}
